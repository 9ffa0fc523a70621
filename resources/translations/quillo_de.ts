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
    <message>
        <source>Add PDF Pages</source>
        <translation>PDF-Seiten hinzufügen</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Webpage Import</source>
        <translation>Webseiten-Import</translation>
    </message>
    <message>
        <source>Email Import</source>
        <translation>E-Mail-Import</translation>
    </message>
    <message>
        <source>PDF, Images and Mail</source>
        <translation>PDF, Bilder und E-Mails</translation>
    </message>
    <message>
        <source>image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>image data</source>
        <translation>Bilddaten</translation>
    </message>
    <message>
        <source>PDF data</source>
        <translation>PDF-Daten</translation>
    </message>
    <message>
        <source>mail data</source>
        <translation>E-Mail-Daten</translation>
    </message>
    <message>
        <source>The content</source>
        <translation>Der Inhalt</translation>
    </message>
    <message>
        <source>%1 could not be added: %2</source>
        <translation>%1 konnte nicht hinzugefügt werden: %2</translation>
    </message>
    <message>
        <source>%1 inputs could not be added; the log has the reasons</source>
        <translation>%1 Eingaben konnten nicht hinzugefügt werden; das Protokoll nennt die Gründe</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>not a readable image</source>
        <translation>kein lesbares Bild</translation>
    </message>
    <message>
        <source>the image is too large</source>
        <translation>das Bild ist zu groß</translation>
    </message>
    <message>
        <source>no page can be made of it</source>
        <translation>daraus lässt sich keine Seite machen</translation>
    </message>
    <message>
        <source>not a readable PDF</source>
        <translation>kein lesbares PDF</translation>
    </message>
    <message>
        <source>the PDF has no pages</source>
        <translation>das PDF hat keine Seiten</translation>
    </message>
    <message>
        <source>not a mail message</source>
        <translation>keine E-Mail</translation>
    </message>
    <message>
        <source>the message has no text</source>
        <translation>die E-Mail hat keinen Text</translation>
    </message>
    <message>
        <source>it could not be turned into a PDF</source>
        <translation>daraus ließ sich kein PDF machen</translation>
    </message>
    <message>
        <source>the page could not be loaded</source>
        <translation>die Seite konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>not a PDF, image or mail file</source>
        <translation>keine PDF-, Bild- oder E-Mail-Datei</translation>
    </message>
    <message>
        <source>nothing in it can be added</source>
        <translation>nichts davon lässt sich hinzufügen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Add Pages from Files...</source>
        <translation>Seiten aus Dateien hinzufügen...</translation>
    </message>
</context>
</TS>
