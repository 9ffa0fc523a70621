#pragma once

#include <QString>

// The service addresses and identifiers that a build is configured with (CMake cache settings;
// see the top-level CMakeLists.txt). Their defaults reach no real service: an empty crash-report
// address keeps reports on this machine, and the other hosts lie in reserved domains.
namespace BuildSettings {

// The crash-report client address ("https://<public key>@<host>/<project>"); empty: no reports
// leave the machine.
QString sentryDSN();
// The crash service's issue list of the project ("<service>/organizations/vestrand/issues/?project=N").
QString sentryURL();
// The crash service's own address; project pages lie below "<service>/organizations/vestrand/".
QString crashServiceURL();
// The support-request form's identifier and the support service's API address.
QString supportFormIdentifier();
QString supportApiHost();
// The product web site's base address (no path).
QString webSite();
// The issue tracker's base address, and the repository name of the issue links.
QString issueTrackerURL();
QString repositoryName();

}  // namespace BuildSettings
