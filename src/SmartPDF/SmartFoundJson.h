#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// JSON coding shared by every extracted-text record (SmartFoundDocument, SmartFoundPage,
// SmartFoundItem, SmartFoundBox, SmartFoundSize, SmartFoundFont, SmartFoundExtraction,
// SmartFoundFeature); the records' own jsonData/fromJsonData/jsonString call these.
//
// Writing: one object per record, keys equal to the field names, absent fields left out
// (never null), present empty lists as []. Pretty output is indented with sorted keys.
// A NaN or infinite number fails the encode.
// Reading: the input must be an object; a missing key or null leaves a field absent; any
// value of the wrong type, anywhere, fails the whole decode (a number is accepted for a number
// field whether whole or not, only true/false for a flag); unknown keys are ignored.
// Every failure prints one line "Thrown error: <description>" on standard output.
// No exception leaves these functions; they are safe to call from any thread.

template <class Record>
std::optional<QByteArray> smartFoundJsonData(const Record& record, bool pretty);

template <class Record>
std::optional<Record> smartFoundFromJsonData(const QByteArray& data);

// The text of smartFoundJsonData, "{}" when that gives nothing or is not valid UTF-8.
template <class Record>
QString smartFoundJsonString(const Record& record, bool pretty);
