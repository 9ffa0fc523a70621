<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Quillo</name>
    <message>
        <source>Quillo</source>
        <translation>Quillo</translation>
    </message>
    <message>
        <source>Import from Scanner...</source>
        <translation>Import from Scanner...</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Quillo Help</source>
        <translation>Quillo Help</translation>
    </message>
    <message>
        <source>Contact Support...</source>
        <translation>Contact Support...</translation>
    </message>
    <message>
        <source>Report a Bug...</source>
        <translation>Report a Bug...</translation>
    </message>
    <message>
        <source>Request a Feature...</source>
        <translation>Request a Feature...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Check for Updates...</translation>
    </message>
    <message>
        <source>Check for Beta Updates...</source>
        <translation>Check for Beta Updates...</translation>
    </message>
    <message>
        <source>Newsletter</source>
        <translation>Newsletter</translation>
    </message>
    <message>
        <source>Quillo on Twitter</source>
        <translation>Quillo on Twitter</translation>
    </message>
    <message>
        <source>Quillo on Product Hunt</source>
        <translation>Quillo on Product Hunt</translation>
    </message>
    <message>
        <source>Quillo on AlternativeTo</source>
        <translation>Quillo on AlternativeTo</translation>
    </message>
    <message>
        <source>Scanner</source>
        <translation>Scanner</translation>
    </message>
    <message>
        <source>Search Again</source>
        <translation>Search Again</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Scanner:</source>
        <translation>Scanner:</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Lineart</source>
        <translation>Lineart</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Halftone</translation>
    </message>
    <message>
        <source>Flatbed</source>
        <translation>Flatbed</translation>
    </message>
    <message>
        <source>Document Feeder</source>
        <translation>Document Feeder</translation>
    </message>
    <message>
        <source>Searching for scanners…</source>
        <translation>Searching for scanners…</translation>
    </message>
    <message>
        <source>No scanner found.</source>
        <translation>No scanner found.</translation>
    </message>
    <message>
        <source>%1 dpi</source>
        <translation>%1 dpi</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Scanning…</translation>
    </message>
    <message>
        <source>Scanning… %1 pages</source>
        <translation>Scanning… %1 pages</translation>
    </message>
    <message>
        <source>One page scanned.</source>
        <translation>One page scanned.</translation>
    </message>
    <message>
        <source>%1 pages scanned.</source>
        <translation>%1 pages scanned.</translation>
    </message>
    <message>
        <source>No scanner is available.</source>
        <translation>No scanner is available.</translation>
    </message>
    <message>
        <source>The scanner is in use by another program.</source>
        <translation>The scanner is in use by another program.</translation>
    </message>
    <message>
        <source>The paper is jammed in the scanner.</source>
        <translation>The paper is jammed in the scanner.</translation>
    </message>
    <message>
        <source>The scanner's cover is open.</source>
        <translation>The scanner's cover is open.</translation>
    </message>
    <message>
        <source>There is no paper in the document feeder.</source>
        <translation>There is no paper in the document feeder.</translation>
    </message>
    <message>
        <source>The scan was cancelled.</source>
        <translation>The scan was cancelled.</translation>
    </message>
    <message>
        <source>Quillo may not use this scanner.</source>
        <translation>Quillo may not use this scanner.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>The scan failed: %1</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Strong Compression</source>
        <translation>Strong Compression</translation>
    </message>
    <message>
        <source>Medium Compression</source>
        <translation>Medium Compression</translation>
    </message>
    <message>
        <source>Low Compression</source>
        <translation>Low Compression</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferences...</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Languages</translation>
    </message>
    <message>
        <source>Languages.Placeholder</source>
        <translation>Language codes, such as eng+deu</translation>
    </message>
    <message>
        <source>vision_zh-Hans</source>
        <translation>Chinese, Simplified</translation>
    </message>
    <message>
        <source>Automatic.value.NSNullPlaceholder</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Languages of the text recognition:</source>
        <translation>Languages of the text recognition:</translation>
    </message>
    <message>
        <source>Add Pages from Files</source>
        <translation>Add Pages from Files</translation>
    </message>
    <message>
        <source>The content has been copied.</source>
        <translation>The content has been copied.</translation>
    </message>
    <message>
        <source>%d words found.</source>
        <translation>%d words found.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>An error occured</source>
        <translation>An error occured</translation>
    </message>
    <message>
        <source>%@ crashed in the previous run</source>
        <translation>%@ crashed in the previous run</translation>
    </message>
    <message>
        <source>By sending these error details, we will be enabled to fix the issue with the next release.

Thank you very much for your support.</source>
        <translation>By sending these error details, we will be enabled to fix the issue with the next release.

Thank you very much for your support.</translation>
    </message>
    <message>
        <source>I did the following before the error occurred:

</source>
        <translation>I did the following before the error occurred:

</translation>
    </message>
    <message>
        <source>Attached you will find the requested information.</source>
        <translation>Attached you will find the requested information.</translation>
    </message>
    <message>
        <source>Please note that feature request are collected and reviewed but not answered individually.</source>
        <translation>Please note that feature request are collected and reviewed but not answered individually.</translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation>Afrikaans</translation>
    </message>
    <message>
        <source>Amharic</source>
        <translation>Amharic</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>Assamese</source>
        <translation>Assamese</translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation>Azerbaijani</translation>
    </message>
    <message>
        <source>Azerbaijani (Cyrillic)</source>
        <translation>Azerbaijani (Cyrillic)</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>Belarusian</translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation>Bengali</translation>
    </message>
    <message>
        <source>Tibetan</source>
        <translation>Tibetan</translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation>Bosnian</translation>
    </message>
    <message>
        <source>Breton</source>
        <translation>Breton</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarian</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Catalan</translation>
    </message>
    <message>
        <source>Cebuano</source>
        <translation>Cebuano</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Czech</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Chinese (Simplified)</translation>
    </message>
    <message>
        <source>Chinese (Simplified, vertical)</source>
        <translation>Chinese (Simplified, vertical)</translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation>Chinese (Traditional)</translation>
    </message>
    <message>
        <source>Chinese (Traditional, vertical)</source>
        <translation>Chinese (Traditional, vertical)</translation>
    </message>
    <message>
        <source>Cherokee</source>
        <translation>Cherokee</translation>
    </message>
    <message>
        <source>Corsican</source>
        <translation>Corsican</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>Welsh</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danish</translation>
    </message>
    <message>
        <source>German</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Dhivehi</source>
        <translation>Dhivehi</translation>
    </message>
    <message>
        <source>Dzongkha</source>
        <translation>Dzongkha</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Greek</translation>
    </message>
    <message>
        <source>English (Middle)</source>
        <translation>English (Middle)</translation>
    </message>
    <message>
        <source>Esperanto</source>
        <translation>Esperanto</translation>
    </message>
    <message>
        <source>Math / equations</source>
        <translation>Math / equations</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estonian</translation>
    </message>
    <message>
        <source>Basque</source>
        <translation>Basque</translation>
    </message>
    <message>
        <source>Faroese</source>
        <translation>Faroese</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>Persian</translation>
    </message>
    <message>
        <source>Filipino</source>
        <translation>Filipino</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnish</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>German (Fraktur)</source>
        <translation>German (Fraktur)</translation>
    </message>
    <message>
        <source>French (Middle)</source>
        <translation>French (Middle)</translation>
    </message>
    <message>
        <source>Western Frisian</source>
        <translation>Western Frisian</translation>
    </message>
    <message>
        <source>Scottish Gaelic</source>
        <translation>Scottish Gaelic</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>Irish</translation>
    </message>
    <message>
        <source>Galician</source>
        <translation>Galician</translation>
    </message>
    <message>
        <source>Greek (Ancient)</source>
        <translation>Greek (Ancient)</translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation>Gujarati</translation>
    </message>
    <message>
        <source>Haitian Creole</source>
        <translation>Haitian Creole</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebrew</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Croatian</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Hungarian</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenian</translation>
    </message>
    <message>
        <source>Inuktitut</source>
        <translation>Inuktitut</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesian</translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation>Icelandic</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Italian (Old)</source>
        <translation>Italian (Old)</translation>
    </message>
    <message>
        <source>Javanese</source>
        <translation>Javanese</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Japanese (vertical)</source>
        <translation>Japanese (vertical)</translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation>Kannada</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>Georgian</translation>
    </message>
    <message>
        <source>Georgian (Old)</source>
        <translation>Georgian (Old)</translation>
    </message>
    <message>
        <source>Kazakh</source>
        <translation>Kazakh</translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation>Khmer</translation>
    </message>
    <message>
        <source>Kyrgyz</source>
        <translation>Kyrgyz</translation>
    </message>
    <message>
        <source>Kurdish (Kurmanji)</source>
        <translation>Kurdish (Kurmanji)</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>Korean (vertical)</source>
        <translation>Korean (vertical)</translation>
    </message>
    <message>
        <source>Lao</source>
        <translation>Lao</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>Latin</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Latvian</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Lithuanian</translation>
    </message>
    <message>
        <source>Luxembourgish</source>
        <translation>Luxembourgish</translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation>Malayalam</translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation>Marathi</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>Macedonian</translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation>Maltese</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>Mongolian</translation>
    </message>
    <message>
        <source>Maori</source>
        <translation>Maori</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>Malay</translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation>Burmese</translation>
    </message>
    <message>
        <source>Nepali</source>
        <translation>Nepali</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Dutch</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegian</translation>
    </message>
    <message>
        <source>Occitan</source>
        <translation>Occitan</translation>
    </message>
    <message>
        <source>Odia</source>
        <translation>Odia</translation>
    </message>
    <message>
        <source>Punjabi</source>
        <translation>Punjabi</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polish</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation>Pashto</translation>
    </message>
    <message>
        <source>Quechua</source>
        <translation>Quechua</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Romanian</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Sanskrit</source>
        <translation>Sanskrit</translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation>Sinhala</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slovak</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slovenian</translation>
    </message>
    <message>
        <source>Sindhi</source>
        <translation>Sindhi</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Spanish (Old)</source>
        <translation>Spanish (Old)</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>Albanian</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>Serbian</translation>
    </message>
    <message>
        <source>Serbian (Latin)</source>
        <translation>Serbian (Latin)</translation>
    </message>
    <message>
        <source>Sundanese</source>
        <translation>Sundanese</translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation>Swahili</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Swedish</translation>
    </message>
    <message>
        <source>Syriac</source>
        <translation>Syriac</translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation>Tamil</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tatar</translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation>Telugu</translation>
    </message>
    <message>
        <source>Tajik</source>
        <translation>Tajik</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation>Tigrinya</translation>
    </message>
    <message>
        <source>Tongan</source>
        <translation>Tongan</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>Uyghur</source>
        <translation>Uyghur</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainian</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>Urdu</translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation>Uzbek</translation>
    </message>
    <message>
        <source>Uzbek (Cyrillic)</source>
        <translation>Uzbek (Cyrillic)</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamese</translation>
    </message>
    <message>
        <source>Yiddish</source>
        <translation>Yiddish</translation>
    </message>
    <message>
        <source>Yoruba</source>
        <translation>Yoruba</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Cc:</source>
        <translation>Cc:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Text Recognition</source>
        <translation>Text Recognition</translation>
    </message>
    <message>
        <source>Squeeze</source>
        <translation>Squeeze</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Resolution (dpi)</source>
        <translation>Resolution (dpi)</translation>
    </message>
    <message>
        <source>Quality (%)</source>
        <translation>Quality (%)</translation>
    </message>
    <message>
        <source>Compression modes offered by the Squeeze menu:</source>
        <translation>Compression modes offered by the Squeeze menu:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>A new version of Quillo is available!</source>
        <translation>A new version of Quillo is available!</translation>
    </message>
    <message>
        <source>Check Automatically</source>
        <translation>Check Automatically</translation>
    </message>
    <message>
        <source>Check for updates automatically?</source>
        <translation>Check for updates automatically?</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Checking for updates…</translation>
    </message>
    <message>
        <source>Don't Check</source>
        <translation>Don't Check</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>No update feed is set.</source>
        <translation>No update feed is set.</translation>
    </message>
    <message>
        <source>Quillo %1 is currently the newest version available.</source>
        <translation>Quillo %1 is currently the newest version available.</translation>
    </message>
    <message>
        <source>Quillo %1 is now available (you have %2). Would you like to download it now?</source>
        <translation>Quillo %1 is now available (you have %2). Would you like to download it now?</translation>
    </message>
    <message>
        <source>Quillo can look for a newer version now and then. You can also check at any time from the menu.</source>
        <translation>Quillo can look for a newer version now and then. You can also check at any time from the menu.</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Release Notes</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Remind Me Later</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>Skip This Version</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Software Update</translation>
    </message>
    <message>
        <source>The update feed gives no address to download from.</source>
        <translation>The update feed gives no address to download from.</translation>
    </message>
    <message>
        <source>The update feed gives no version that can be compared.</source>
        <translation>The update feed gives no version that can be compared.</translation>
    </message>
    <message>
        <source>The update feed lists no releases.</source>
        <translation>The update feed lists no releases.</translation>
    </message>
    <message>
        <source>The update feed's address is not a web address.</source>
        <translation>The update feed's address is not a web address.</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>The update information could not be read.</translation>
    </message>
    <message>
        <source>The update server answered with status %1.</source>
        <translation>The update server answered with status %1.</translation>
    </message>
    <message>
        <source>The update server could not be reached.</source>
        <translation>The update server could not be reached.</translation>
    </message>
    <message>
        <source>The update server did not answer in time.</source>
        <translation>The update server did not answer in time.</translation>
    </message>
    <message>
        <source>The update server redirected too many times.</source>
        <translation>The update server redirected too many times.</translation>
    </message>
    <message>
        <source>Update Error!</source>
        <translation>Update Error!</translation>
    </message>
    <message>
        <source>You're up to date!</source>
        <translation>You're up to date!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Compression of added pages:</source>
        <translation>Compression of added pages:</translation>
    </message>
    <message>
        <source>The resolution should be above 0 dpi.</source>
        <translation>The resolution should be above 0 dpi.</translation>
    </message>
    <message>
        <source>The quality should be between 0 and 100 %.</source>
        <translation>The quality should be between 0 and 100 %.</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Add Folder...</translation>
    </message>
    <message>
        <source>Observed folders:</source>
        <translation>Observed folders:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Move the window behind the others while taking a screenshot</source>
        <translation>Move the window behind the others while taking a screenshot</translation>
    </message>
    <message>
        <source>Always squeeze with the best method</source>
        <translation>Always squeeze with the best method</translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation>Troubleshooting</translation>
    </message>
    <message>
        <source>Show the recognised text over the pages</source>
        <translation>Show the recognised text over the pages</translation>
    </message>
    <message>
        <source>The invisible text layer is drawn in red.</source>
        <translation>The invisible text layer is drawn in red.</translation>
    </message>
    <message>
        <source>Text recognition engine:</source>
        <translation>Text recognition engine:</translation>
    </message>
    <message>
        <source>Accurate recognition</source>
        <translation>Accurate recognition</translation>
    </message>
    <message>
        <source>Language correction</source>
        <translation>Language correction</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Apple Vision text recognition is not available on this system. Quillo recognises text with Tesseract.</source>
        <translation>Apple Vision text recognition is not available on this system. Quillo recognises text with Tesseract.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Open Recent</translation>
    </message>
    <message>
        <source>Clear Menu</source>
        <translation>Clear Menu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Quit Quillo</source>
        <translation>Quit Quillo</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Single Page</source>
        <translation>Single Page</translation>
    </message>
    <message>
        <source>Single Page Continuous</source>
        <translation>Single Page Continuous</translation>
    </message>
    <message>
        <source>Two Pages</source>
        <translation>Two Pages</translation>
    </message>
    <message>
        <source>Two Pages Continuous</source>
        <translation>Two Pages Continuous</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Actual Size</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Toggle Sidebar</source>
        <translation>Toggle Sidebar</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Rotate Left</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Rotate Right</translation>
    </message>
    <message>
        <source>Delete Page</source>
        <translation>Delete Page</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>PDF Documents</source>
        <translation>PDF Documents</translation>
    </message>
    <message>
        <source>The document “%1” cannot be opened.</source>
        <translation>The document “%1” cannot be opened.</translation>
    </message>
    <message>
        <source>It is not a PDF document, it is damaged, or it needs a password.</source>
        <translation>It is not a PDF document, it is damaged, or it needs a password.</translation>
    </message>
    <message>
        <source>Stop the work on this document?</source>
        <translation>Stop the work on this document?</translation>
    </message>
    <message>
        <source>The pages of “%1” that are still being processed stay as they are.</source>
        <translation>The pages of “%1” that are still being processed stay as they are.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Do you want to save the changes made to the document “%1”?</source>
        <translation>Do you want to save the changes made to the document “%1”?</translation>
    </message>
    <message>
        <source>Your changes will be lost if you don't save them.</source>
        <translation>Your changes will be lost if you don't save them.</translation>
    </message>
    <message>
        <source>Don't Save</source>
        <translation>Don't Save</translation>
    </message>
    <message>
        <source>The document “%1” could not be saved.</source>
        <translation>The document “%1” could not be saved.</translation>
    </message>
    <message>
        <source>The document has no data to save.</source>
        <translation>The document has no data to save.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Drop PDF files or images here to add their pages.</source>
        <translation>Drop PDF files or images here to add their pages.</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Send and Support</source>
        <translation>Send and Support</translation>
    </message>
    <message>
        <source>Thank you, your message has been sent.</source>
        <translation>Thank you, your message has been sent.</translation>
    </message>
    <message>
        <source>%@ Support</source>
        <translation>%@ Support</translation>
    </message>
    <message>
        <source>Reply in conversation %@</source>
        <translation>Reply in conversation %@</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Attachments:</source>
        <translation>Attachments:</translation>
    </message>
    <message>
        <source>Attach</source>
        <translation>Attach</translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>The message was not sent. %@</source>
        <translation>The message was not sent. %@</translation>
    </message>
    <message>
        <source>Attach Preferences</source>
        <translation>Attach Preferences</translation>
    </message>
    <message>
        <source>Attach Log Files</source>
        <translation>Attach Log Files</translation>
    </message>
    <message>
        <source>General Question</source>
        <translation>General Question</translation>
    </message>
    <message>
        <source>Feature Request</source>
        <translation>Feature Request</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>A message is already being sent.</source>
        <translation>A message is already being sent.</translation>
    </message>
    <message>
        <source>The support service is not configured.</source>
        <translation>The support service is not configured.</translation>
    </message>
    <message>
        <source>The support service answered %@.</source>
        <translation>The support service answered %@.</translation>
    </message>
    <message>
        <source>The support service did not answer in time.</source>
        <translation>The support service did not answer in time.</translation>
    </message>
    <message>
        <source>The support service could not be reached: %@</source>
        <translation>The support service could not be reached: %@</translation>
    </message>
    <message>
        <source>Recognise Text</source>
        <translation>Recognise Text</translation>
    </message>
    <message>
        <source>The file size reduction of %.0f%% to %@.</source>
        <translation>The file size reduction of %.0f%% to %@.</translation>
    </message>
    <message>
        <source>The file size increase of %.0f%% to %@.</source>
        <translation>The file size increase of %.0f%% to %@.</translation>
    </message>
    <message>
        <source>Automatically Resize</source>
        <translation>Automatically Resize</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Previous Page</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>Add PDF Pages</source>
        <translation>Add PDF Pages</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Add Image</translation>
    </message>
    <message>
        <source>Webpage Import</source>
        <translation>Webpage Import</translation>
    </message>
    <message>
        <source>Email Import</source>
        <translation>Email Import</translation>
    </message>
    <message>
        <source>PDF, Images and Mail</source>
        <translation>PDF, Images and Mail</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>image data</source>
        <translation>image data</translation>
    </message>
    <message>
        <source>PDF data</source>
        <translation>PDF data</translation>
    </message>
    <message>
        <source>mail data</source>
        <translation>mail data</translation>
    </message>
    <message>
        <source>The content</source>
        <translation>The content</translation>
    </message>
    <message>
        <source>%1 could not be added: %2</source>
        <translation>%1 could not be added: %2</translation>
    </message>
    <message>
        <source>%1 inputs could not be added; the log has the reasons</source>
        <translation>%1 inputs could not be added; the log has the reasons</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>not a readable image</source>
        <translation>not a readable image</translation>
    </message>
    <message>
        <source>the image is too large</source>
        <translation>the image is too large</translation>
    </message>
    <message>
        <source>no page can be made of it</source>
        <translation>no page can be made of it</translation>
    </message>
    <message>
        <source>not a readable PDF</source>
        <translation>not a readable PDF</translation>
    </message>
    <message>
        <source>the PDF has no pages</source>
        <translation>the PDF has no pages</translation>
    </message>
    <message>
        <source>not a mail message</source>
        <translation>not a mail message</translation>
    </message>
    <message>
        <source>the message has no text</source>
        <translation>the message has no text</translation>
    </message>
    <message>
        <source>it could not be turned into a PDF</source>
        <translation>it could not be turned into a PDF</translation>
    </message>
    <message>
        <source>the page could not be loaded</source>
        <translation>the page could not be loaded</translation>
    </message>
    <message>
        <source>not a PDF, image or mail file</source>
        <translation>not a PDF, image or mail file</translation>
    </message>
    <message>
        <source>nothing in it can be added</source>
        <translation>nothing in it can be added</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Add Pages from Files...</source>
        <translation>Add Pages from Files...</translation>
    </message>
    <message>
        <source>Export JSON...</source>
        <translation>Export JSON...</translation>
    </message>
    <message>
        <source>Export Plain Text...</source>
        <translation>Export Plain Text...</translation>
    </message>
    <message>
        <source>Share...</source>
        <translation>Share...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Add Pages</source>
        <translation>Add Pages</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>Copy Text</translation>
    </message>
    <message>
        <source>Add Screenshot</source>
        <translation>Add Screenshot</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Speak</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>Plain Text</translation>
    </message>
    <message>
        <source>The file “%1” could not be written.</source>
        <translation>The file “%1” could not be written.</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Open With Another Application...</source>
        <translation>Open With Another Application...</translation>
    </message>
    <message>
        <source>Copy File</source>
        <translation>Copy File</translation>
    </message>
    <message>
        <source>The document could not be prepared for sharing.</source>
        <translation>The document could not be prepared for sharing.</translation>
    </message>
    <message>
        <source>The document is on the clipboard as a file.</source>
        <translation>The document is on the clipboard as a file.</translation>
    </message>
    <message>
        <source>%1 is not installed.</source>
        <translation>%1 is not installed.</translation>
    </message>
    <message>
        <source>%1 could not be started.</source>
        <translation>%1 could not be started.</translation>
    </message>
    <message>
        <source>The document could not be printed.</source>
        <translation>The document could not be printed.</translation>
    </message>
    <message>
        <source>No screenshot tool is installed.</source>
        <translation>No screenshot tool is installed.</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>Scan...</source>
        <translation>Scan...</translation>
    </message>
    <message>
        <source>Drop Pages Here</source>
        <translation>Drop Pages Here</translation>
    </message>
    <message>
        <source>Drop PDF files, images or mail messages onto this window, or add pages with the buttons below.</source>
        <translation>Drop PDF files, images or mail messages onto this window, or add pages with the buttons below.</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>The screenshot could not be taken.</source>
        <translation>The screenshot could not be taken.</translation>
    </message>
</context>
</TS>
