#pragma once

#include <QString>

// Why a document could not be made from a file.
enum class SmartDocumentError {
    cannotOpenURL,  // unreadable, not a PDF, damaged beyond repair, or locked by a password
};

QString describe(SmartDocumentError error);
