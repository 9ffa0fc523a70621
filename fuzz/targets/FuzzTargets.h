#pragma once

#include <QByteArray>

// What each fuzz program does with one input: read it as the program reads outside input of
// that kind and use what comes out as the program would. Shared with the regression test that
// runs the inputs the fuzzers found. A result that is plainly wrong (not just refused) ends
// the process through fuzz::require, so that the fuzzer reports it like a crash.
namespace fuzz {

// PDF data: the document, every page's text, images and a rendering at 36 dpi.
void readPdf(const QByteArray& data);
// Image file data: the image, its squeeze and its image page.
void readImage(const QByteArray& data);
// JSON: an extracted-text page (drawn as a page's text layer), an extracted-text document and
// a compression-mode list (each mode squeezing a small image).
void readJson(const QByteArray& data);
// A mail message (.eml or .emlx): its headers and its HTML body.
void readMail(const QByteArray& data);
// An update feed: its releases and the one offered to the running version.
void readFeed(const QByteArray& data);
// A launch's arguments (NUL-separated): its request, the addresses handed over the session
// bus, the support links among them.
void readLaunch(const QByteArray& data);

// Prints `what` and aborts when `condition` is false.
void require(bool condition, const char* what);

}  // namespace fuzz
