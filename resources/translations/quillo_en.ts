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
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Send and Support</source>
        <translation>Send and Support</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <source>Subject:</source>
        <translation>Subject:</translation>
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
        <source>Remove</source>
        <translation>Remove</translation>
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
</context>
</TS>
