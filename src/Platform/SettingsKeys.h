#pragma once

// Every key of the application's settings store (Platform::UserDefaults), in one place.
// Defaults: the first four are registered at start (see Settings::setupDefaults); for the
// others each reader substitutes its own fallback, noted here, when the key has no value.
namespace Platform::SettingsKey {

// Bool, registered YES: the page-thumbnail sidebar of a document window is shown.
inline constexpr char SidebarVisible[] = "SidebarVisible";
// Bool, registered YES: accurate mode of the Vision engine.
inline constexpr char VisionBest[] = "VisionBest";
// Bool, registered NO: language correction of the Vision engine.
inline constexpr char VisionLangCorrection[] = "VisionLangCorrection";
// Bool, registered YES: registered only; nothing reads it.
inline constexpr char SqueezeAlwaysBest[] = "SqueezeAlwaysBest";
// Data: JSON array of compression modes; absent: the three presets stay in effect.
inline constexpr char SqueezeModeDefinitions[] = "SqueezeModeDefinitions";
// String: id of the compression mode of added pages; absent or unknown: no compression.
inline constexpr char SqueezeMode[] = "SqueezeMode";
// Bool, NO when absent: send the window behind the others before a screenshot.
inline constexpr char ScreenshotOrderOut[] = "ScreenshotOrderOut";
// String: the interactive capture tool and its arguments, "%f" for the file to write
// ("maim --select %f"); absent: the desktop portal, else the first installed known tool.
inline constexpr char ScreenshotCommand[] = "ScreenshotCommand";
// Integer, 1 (single pages, continuous) when absent: display mode of the PDF view.
inline constexpr char QZPDFDisplayMode[] = "QZPDFDisplayMode";
// Bool, YES when absent: automatic scaling of the PDF view.
inline constexpr char QZPDFAutoScales[] = "QZPDFAutoScales";
// Integer, 256 when absent: megabytes that the PDF views and thumbnails may keep of rendered
// pages, all windows together.
inline constexpr char QZPDFCacheMegabytes[] = "QZPDFCacheMegabytes";
// Integer, 0 when absent: 1 selects the Vision engine (where available), else Tesseract.
inline constexpr char OCREngine[] = "OCREngine";
// String, a Vision language code such as "en-US"; absent: the engine's own default.
inline constexpr char VisionLanguage[] = "VisionLanguage";
// String, Tesseract language codes joined by "+"; "eng" when absent.
inline constexpr char Languages[] = "languages";
// String: JSON text of the observed-folder list; absent: no folders.
inline constexpr char ObservedFolders[] = "ObservedFolders";
// Bool, NO when absent: pages draw their recognised-text layer visibly.
inline constexpr char Debug[] = "debug";
// String: anonymous user identifier, generated once and stored.
inline constexpr char AppUserID[] = "AppUserID";
// String: a user identifier found under this key wins over AppUserID; never written.
inline constexpr char SparkleAppID[] = "SparkleAppID";

// The update checker's own state (Kit/Update/SoftwareUpdater.h).
// Integer, seconds since 1970 (UTC): the time the check interval counts from; absent: not yet.
inline constexpr char UpdateLastCheckTime[] = "UpdateLastCheckTime";
// String: the release the user chose to skip; background checks stay quiet about it and older.
inline constexpr char UpdateSkippedVersion[] = "UpdateSkippedVersion";
// String and integer (seconds since 1970, UTC): background checks stay quiet about this release
// until that time, after "Remind Me Later".
inline constexpr char UpdateRemindLaterVersion[] = "UpdateRemindLaterVersion";
inline constexpr char UpdateRemindLaterTime[] = "UpdateRemindLaterTime";
// Bool: the user's answer whether to check automatically; absent: not asked.
inline constexpr char UpdateAutomaticChecksAllowed[] = "UpdateAutomaticChecksAllowed";

// Fallbacks of the keys that are not registered.
inline constexpr char LanguagesFallback[] = "eng";
inline constexpr char VisionLanguageFallback[] = "en-US";
inline constexpr long long QZPDFDisplayModeFallback = 1;
inline constexpr long long QZPDFCacheMegabytesFallback = 256;

}  // namespace Platform::SettingsKey
