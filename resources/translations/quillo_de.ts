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
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Send and Support</source>
        <translation>Senden und Support kontaktieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <source>Subject:</source>
        <translation>Betreff:</translation>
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
