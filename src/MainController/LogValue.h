#pragma once

#include <QDebug>
#include <QString>

// Logs "••• ? = " and the value's description at debug level, with the caller's place.
void logValueDescription(const QString& description, const char* file, const char* function,
                         unsigned line);

template <typename T>
void logValue(const T& value, const char* file, const char* function, unsigned line) {
    QString description;
    QDebug(&description).noquote().nospace() << value;
    logValueDescription(description, file, function, line);
}

#define LOG_VALUE(value) logValue((value), __FILE__, __func__, __LINE__)
