#pragma once

#include <QList>
#include <QString>

// The subjects a support request can have.
enum class SupportSubject { General, FeatureRequest, Other, Problem };

namespace SupportSubjects {

// General, feature request and other, in this order: what the form offers without a preset.
inline QList<SupportSubject> standard() {
    return {SupportSubject::General, SupportSubject::FeatureRequest, SupportSubject::Other};
}

// The value the service knows the subject by.
inline QString key(SupportSubject subject) {
    switch (subject) {
    case SupportSubject::General: return QStringLiteral("general");
    case SupportSubject::FeatureRequest: return QStringLiteral("feature_request");
    case SupportSubject::Other: return QStringLiteral("other");
    case SupportSubject::Problem: return QStringLiteral("problem");
    }
    return QStringLiteral("general");
}

// The English title, which is also the key of its localised text.
inline QString title(SupportSubject subject) {
    switch (subject) {
    case SupportSubject::General: return QStringLiteral("General Question");
    case SupportSubject::FeatureRequest: return QStringLiteral("Feature Request");
    case SupportSubject::Other: return QStringLiteral("Other");
    case SupportSubject::Problem: return QStringLiteral("Problem");
    }
    return {};
}

}  // namespace SupportSubjects
