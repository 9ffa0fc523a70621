#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct VyrOCRLanguage {
    QString code;   // Tesseract's code, such as "eng"
    QString title;  // English name, such as "English"
};

// The Tesseract languages installed on this machine (their .traineddata files).
class VyrOCRLanguages {
public:
    static VyrOCRLanguages& sharedObject();

    // Installed languages sorted by title; the script-detection data "osd" is no language.
    // Looked up afresh on every call, so a language installed meanwhile shows up.
    std::vector<VyrOCRLanguage> languages() const;
    bool isInstalled(const QString& code) const;

    // The folder of the .traineddata files: $TESSDATA_PREFIX (or its tessdata/ folder), else
    // the first of the usual places that holds any; empty when none does.
    static QString tessdataDirectory();
    // The English name of a Tesseract language code; the code itself when unknown.
    static QString titleForCode(const QString& code);
    // A well-formed code names a file in the tessdata folder and nothing else.
    static bool isWellFormedCode(const QString& code);
    // The codes of the installed languages, in the folder's order; looked up afresh.
    static QStringList installedCodes();

private:
    VyrOCRLanguages() = default;
};
