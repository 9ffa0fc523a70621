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
