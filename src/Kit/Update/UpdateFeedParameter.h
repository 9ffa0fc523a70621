#pragma once

#include <QList>
#include <QString>

// One query parameter of the feed request, with how it would be shown to the user.
struct UpdateFeedParameter {
    QString key;
    QString value;
    QString displayKey;
    QString displayValue;
};

using UpdateFeedParameters = QList<UpdateFeedParameter>;
