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
</context>
</TS>
