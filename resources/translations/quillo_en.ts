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
</context>
</TS>
