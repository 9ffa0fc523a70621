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
    <message>
        <source>A new version of Quillo is available!</source>
        <translation>Eine neue Version von Quillo ist verfügbar!</translation>
    </message>
    <message>
        <source>Check Automatically</source>
        <translation>Automatisch prüfen</translation>
    </message>
    <message>
        <source>Check for updates automatically?</source>
        <translation>Automatisch nach Updates suchen?</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Nach Updates suchen …</translation>
    </message>
    <message>
        <source>Don't Check</source>
        <translation>Nicht prüfen</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>No update feed is set.</source>
        <translation>Es ist keine Update-Quelle eingestellt.</translation>
    </message>
    <message>
        <source>Quillo %1 is currently the newest version available.</source>
        <translation>Quillo %1 ist die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>Quillo %1 is now available (you have %2). Would you like to download it now?</source>
        <translation>Quillo %1 ist jetzt verfügbar (Sie haben %2). Möchten Sie es jetzt laden?</translation>
    </message>
    <message>
        <source>Quillo can look for a newer version now and then. You can also check at any time from the menu.</source>
        <translation>Quillo kann von Zeit zu Zeit nach einer neueren Version suchen. Sie können auch jederzeit im Menü danach suchen.</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Später erinnern</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>Diese Version überspringen</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>The update feed gives no address to download from.</source>
        <translation>Die Update-Quelle nennt keine Adresse zum Laden.</translation>
    </message>
    <message>
        <source>The update feed gives no version that can be compared.</source>
        <translation>Die Update-Quelle nennt keine vergleichbare Version.</translation>
    </message>
    <message>
        <source>The update feed lists no releases.</source>
        <translation>Die Update-Quelle führt keine Versionen auf.</translation>
    </message>
    <message>
        <source>The update feed's address is not a web address.</source>
        <translation>Die Adresse der Update-Quelle ist keine Web-Adresse.</translation>
    </message>
    <message>
        <source>The update information could not be read.</source>
        <translation>Die Update-Informationen konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The update server answered with status %1.</source>
        <translation>Der Update-Server antwortete mit Status %1.</translation>
    </message>
    <message>
        <source>The update server could not be reached.</source>
        <translation>Der Update-Server ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The update server did not answer in time.</source>
        <translation>Der Update-Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The update server redirected too many times.</source>
        <translation>Der Update-Server hat zu oft umgeleitet.</translation>
    </message>
    <message>
        <source>Update Error!</source>
        <translation>Update-Fehler!</translation>
    </message>
    <message>
        <source>You're up to date!</source>
        <translation>Sie sind auf dem neuesten Stand!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Send and Support</source>
        <translation>Senden und Support kontaktieren</translation>
    </message>
    <message>
        <source>Thank you, your message has been sent.</source>
        <translation>Vielen Dank, Ihre Nachricht wurde gesendet.</translation>
    </message>
    <message>
        <source>%@ Support</source>
        <translation>%@ Support</translation>
    </message>
    <message>
        <source>Reply in conversation %@</source>
        <translation>Antwort im Gespräch %@</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Nachricht:</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Attachments:</source>
        <translation>Anhänge:</translation>
    </message>
    <message>
        <source>Attach</source>
        <translation>Anhängen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation>name@beispiel.de</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Wird gesendet …</translation>
    </message>
    <message>
        <source>The message was not sent. %@</source>
        <translation>Die Nachricht wurde nicht gesendet. %@</translation>
    </message>
    <message>
        <source>Attach Preferences</source>
        <translation>Einstellungen anhängen</translation>
    </message>
    <message>
        <source>Attach Log Files</source>
        <translation>Protokolldateien anhängen</translation>
    </message>
    <message>
        <source>General Question</source>
        <translation>Allgemeine Frage</translation>
    </message>
    <message>
        <source>Feature Request</source>
        <translation>Funktionswunsch</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>A message is already being sent.</source>
        <translation>Es wird bereits eine Nachricht gesendet.</translation>
    </message>
    <message>
        <source>The support service is not configured.</source>
        <translation>Der Support-Dienst ist nicht eingerichtet.</translation>
    </message>
    <message>
        <source>The support service answered %@.</source>
        <translation>Der Support-Dienst hat mit %@ geantwortet.</translation>
    </message>
    <message>
        <source>The support service did not answer in time.</source>
        <translation>Der Support-Dienst hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The support service could not be reached: %@</source>
        <translation>Der Support-Dienst war nicht erreichbar: %@</translation>
    </message>
</context>
</TS>
