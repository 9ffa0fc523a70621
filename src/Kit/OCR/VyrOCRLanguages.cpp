/*
 * Finds the Tesseract language files on this machine and gives them English names. Everything
 * rests on tessdataDirectory(), which picks one folder; installedCodes() lists the codes there,
 * languages() adds titles and sorts them, and isInstalled() searches the same list. Only the title
 * table and the list of usual places stay in memory, so each question about installed languages
 * goes back to the disk.
 */
#include "Kit/OCR/VyrOCRLanguages.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Built on the first call and shared from then on. The keys are file names without ".traineddata",
// so variants such as "chi_sim_vert" need an entry of their own; a code missing here is still
// listed, under its bare code.
const QHash<QString, QString>& titles() {
    static const QHash<QString, QString> table{
        {"afr", "Afrikaans"}, {"amh", "Amharic"}, {"ara", "Arabic"}, {"asm", "Assamese"},
        {"aze", "Azerbaijani"}, {"aze_cyrl", "Azerbaijani (Cyrillic)"}, {"bel", "Belarusian"},
        {"ben", "Bengali"}, {"bod", "Tibetan"}, {"bos", "Bosnian"}, {"bre", "Breton"},
        {"bul", "Bulgarian"}, {"cat", "Catalan"}, {"ceb", "Cebuano"}, {"ces", "Czech"},
        {"chi_sim", "Chinese (Simplified)"}, {"chi_sim_vert", "Chinese (Simplified, vertical)"},
        {"chi_tra", "Chinese (Traditional)"}, {"chi_tra_vert", "Chinese (Traditional, vertical)"},
        {"chr", "Cherokee"}, {"cos", "Corsican"}, {"cym", "Welsh"}, {"dan", "Danish"},
        {"deu", "German"}, {"div", "Dhivehi"}, {"dzo", "Dzongkha"}, {"ell", "Greek"},
        {"eng", "English"}, {"enm", "English (Middle)"}, {"epo", "Esperanto"},
        {"equ", "Math / equations"}, {"est", "Estonian"}, {"eus", "Basque"}, {"fao", "Faroese"},
        {"fas", "Persian"}, {"fil", "Filipino"}, {"fin", "Finnish"}, {"fra", "French"},
        {"frk", "German (Fraktur)"}, {"frm", "French (Middle)"}, {"fry", "Western Frisian"},
        {"gla", "Scottish Gaelic"}, {"gle", "Irish"}, {"glg", "Galician"},
        {"grc", "Greek (Ancient)"}, {"guj", "Gujarati"}, {"hat", "Haitian Creole"},
        {"heb", "Hebrew"}, {"hin", "Hindi"}, {"hrv", "Croatian"}, {"hun", "Hungarian"},
        {"hye", "Armenian"}, {"iku", "Inuktitut"}, {"ind", "Indonesian"}, {"isl", "Icelandic"},
        {"ita", "Italian"}, {"ita_old", "Italian (Old)"}, {"jav", "Javanese"}, {"jpn", "Japanese"},
        {"jpn_vert", "Japanese (vertical)"}, {"kan", "Kannada"}, {"kat", "Georgian"},
        {"kat_old", "Georgian (Old)"}, {"kaz", "Kazakh"}, {"khm", "Khmer"}, {"kir", "Kyrgyz"},
        {"kmr", "Kurdish (Kurmanji)"}, {"kor", "Korean"}, {"kor_vert", "Korean (vertical)"},
        {"lao", "Lao"}, {"lat", "Latin"}, {"lav", "Latvian"}, {"lit", "Lithuanian"},
        {"ltz", "Luxembourgish"}, {"mal", "Malayalam"}, {"mar", "Marathi"}, {"mkd", "Macedonian"},
        {"mlt", "Maltese"}, {"mon", "Mongolian"}, {"mri", "Maori"}, {"msa", "Malay"},
        {"mya", "Burmese"}, {"nep", "Nepali"}, {"nld", "Dutch"}, {"nor", "Norwegian"},
        {"oci", "Occitan"}, {"ori", "Odia"}, {"pan", "Punjabi"}, {"pol", "Polish"},
        {"por", "Portuguese"}, {"pus", "Pashto"}, {"que", "Quechua"}, {"ron", "Romanian"},
        {"rus", "Russian"}, {"san", "Sanskrit"}, {"sin", "Sinhala"}, {"slk", "Slovak"},
        {"slv", "Slovenian"}, {"snd", "Sindhi"}, {"spa", "Spanish"}, {"spa_old", "Spanish (Old)"},
        {"sqi", "Albanian"}, {"srp", "Serbian"}, {"srp_latn", "Serbian (Latin)"},
        {"sun", "Sundanese"}, {"swa", "Swahili"}, {"swe", "Swedish"}, {"syr", "Syriac"},
        {"tam", "Tamil"}, {"tat", "Tatar"}, {"tel", "Telugu"}, {"tgk", "Tajik"}, {"tha", "Thai"},
        {"tir", "Tigrinya"}, {"ton", "Tongan"}, {"tur", "Turkish"}, {"uig", "Uyghur"},
        {"ukr", "Ukrainian"}, {"urd", "Urdu"}, {"uzb", "Uzbek"}, {"uzb_cyrl", "Uzbek (Cyrillic)"},
        {"vie", "Vietnamese"}, {"yid", "Yiddish"}, {"yor", "Yoruba"},
    };
    return table;
}

// The test for an empty path is needed because QDir takes an empty path as the current directory,
// which would make the answer depend on where the process was started. Any .traineddata file
// counts, "osd" included, so a folder that passes can still yield no language.
bool holdsTraineddata(const QString& dir) {
    return !dir.isEmpty() &&
           !QDir(dir).entryList({QStringLiteral("*.traineddata")}, QDir::Files).isEmpty();
}

}  // namespace

VyrOCRLanguages& VyrOCRLanguages::sharedObject() {
    static VyrOCRLanguages languages;
    return languages;
}

QString VyrOCRLanguages::tessdataDirectory() {
    const QString prefix = qEnvironmentVariable("TESSDATA_PREFIX");
    if (!prefix.isEmpty()) {
        // A relative prefix is made absolute, so the result stays right if the working directory
        // changes later. When neither the prefix nor its tessdata folder holds data, the search
        // goes on with the usual places.
        if (holdsTraineddata(prefix)) return QDir(prefix).absolutePath();
        if (holdsTraineddata(prefix + QStringLiteral("/tessdata")))
            return QDir(prefix + QStringLiteral("/tessdata")).absolutePath();
    }
    static const QStringList places{
        QStringLiteral("/usr/share/tesseract-ocr/5/tessdata"),
        QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata"),
        QStringLiteral("/usr/share/tessdata"),
        QStringLiteral("/usr/local/share/tessdata"),
    };
    // The first folder with data wins and folders are not merged: a language that lies only in a
    // later one is not found.
    for (const QString& place : places)
        if (holdsTraineddata(place)) return place;
    return QString();
}

bool VyrOCRLanguages::isWellFormedCode(const QString& code) {
    // One letter, then up to 31 letters, digits or underscores: "chi_sim" matches, while
    // "eng+deu", "../eng" and the empty string do not, since a plus, dot or slash has no place in
    // the pattern.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,31}$"));
    return pattern.match(code).hasMatch();
}

QString VyrOCRLanguages::titleForCode(const QString& code) {
    return titles().value(code, code);
}

QStringList VyrOCRLanguages::installedCodes() {
    const QString dir = tessdataDirectory();
    if (dir.isEmpty()) return {};
    QStringList codes;
    for (const QFileInfo& file :
         QDir(dir).entryInfoList({QStringLiteral("*.traineddata")}, QDir::Files | QDir::Readable)) {
        // completeBaseName() cuts at the last dot only: "eng.traineddata" gives "eng", but
        // "eng.old.traineddata" gives "eng.old", which the pattern then refuses. baseName() would
        // turn both into "eng" and list the language twice.
        const QString code = file.completeBaseName();
        if (code != QLatin1String("osd") && isWellFormedCode(code)) codes.push_back(code);
    }
    return codes;
}

std::vector<VyrOCRLanguage> VyrOCRLanguages::languages() const {
    std::vector<VyrOCRLanguage> list;
    for (const QString& code : installedCodes()) list.push_back({code, titleForCode(code)});
    // Sorts by the English titles; VyrOCRLanguageViewController sorts again once it has translated
    // them.
    std::sort(list.begin(), list.end(), [](const VyrOCRLanguage& a, const VyrOCRLanguage& b) {
        return a.title.localeAwareCompare(b.title) < 0;
    });
    return list;
}

bool VyrOCRLanguages::isInstalled(const QString& code) const {
    // The two cheap tests come first, so a malformed code or "osd" is answered without reading the
    // folder.
    return isWellFormedCode(code) && code != QLatin1String("osd") && installedCodes().contains(code);
}
