<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Quillo</name>
    <message>
        <source>Quillo</source>
        <translation>Quillo</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Strong Compression</source>
        <translation>Starke Kompression</translation>
    </message>
    <message>
        <source>Medium Compression</source>
        <translation>Mittlere Kompression</translation>
    </message>
    <message>
        <source>Low Compression</source>
        <translation>Geringe Kompression</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>Languages.Placeholder</source>
        <translation>Sprachcodes, etwa eng+deu</translation>
    </message>
    <message>
        <source>vision_zh-Hans</source>
        <translation>Chinesisch, vereinfacht</translation>
    </message>
    <message>
        <source>Automatic.value.NSNullPlaceholder</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Languages of the text recognition:</source>
        <translation>Sprachen der Texterkennung:</translation>
    </message>
    <message>
        <source>Add Pages from Files</source>
        <translation>Seiten aus Dateien hinzufügen</translation>
    </message>
    <message>
        <source>The content has been copied.</source>
        <translation>Der Inhalt wurde kopiert.</translation>
    </message>
    <message>
        <source>%d words found.</source>
        <translation>%d Wörter gefunden.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>An error occured</source>
        <translation>Ein Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>%@ crashed in the previous run</source>
        <translation>%@ ist beim letzten Mal abgestürzt</translation>
    </message>
    <message>
        <source>By sending these error details, we will be enabled to fix the issue with the next release.

Thank you very much for your support.</source>
        <translation>Wenn Sie uns diese Fehlerdetails senden, können wir das Problem mit der nächsten Version beheben.

Vielen Dank für Ihre Unterstützung.</translation>
    </message>
    <message>
        <source>I did the following before the error occurred:

</source>
        <translation>Vor dem Fehler habe ich Folgendes getan:

</translation>
    </message>
    <message>
        <source>Attached you will find the requested information.</source>
        <translation>Anbei finden Sie die erbetenen Informationen.</translation>
    </message>
    <message>
        <source>Please note that feature request are collected and reviewed but not answered individually.</source>
        <translation>Bitte beachten Sie, dass Wünsche für neue Funktionen gesammelt und geprüft, aber nicht einzeln beantwortet werden.</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>Cc:</source>
        <translation>Kopie:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
</context>
</TS>
