/*
 * Holds the document window's commands as one fixed table and gives each menu its title key. The
 * rows are plain data with no behaviour: makeRows() lists them, and windowActions() builds the
 * list on first use and then hands out the same vector. A row links to code only by its name
 * string, which the compiler does not check against a slot. The same strings are compared in
 * SmartDocument::validateUserInterfaceItem(), so renaming "saveDocumentAs", "undo" or "redo" here
 * alone would make that method fall through to its last line and report the command as enabled.
 */
#include "MainWindow/WindowActions.h"

namespace {

using K = QKeySequence;
using M = WindowMenu;
using R = ActionReceiver;

// Sections by source file, so that commands added side by side land in different places.
std::vector<WindowAction> makeRows() {
    // Designated initialisers must follow the order in which WindowAction declares its fields, so
    // .shortcut comes after .standardKey and .separatorBefore comes last; a field left out takes
    // its default from the header. Rows of one menu need not stand together: the Edit menu's
    // "doSpeak" comes after the View rows, yet within Edit it follows "doAddFromScreenShot". A
    // separator belongs to its row, so moving "closeDocument" moves the line above it as well. A
    // row may have both kinds of key, as "redo" has K::Redo and "Ctrl+Shift+Z".
    return {
        // ----- documents and the document (DocumentController, SmartDocument) -----
        {.name = "newDocument", .text = "New", .menu = M::File, .receiver = R::Documents,
         .standardKey = K::New, .icon = "document-new"},
        {.name = "openDocument", .text = "Open...", .menu = M::File, .receiver = R::Documents,
         .standardKey = K::Open, .icon = "document-open", .toolbar = true},
        {.name = "populateOpenRecent", .text = "Open Recent", .menu = M::File,
         .receiver = R::Documents, .submenu = true},
        {.name = "closeDocument", .text = "Close", .menu = M::File, .receiver = R::Document,
         .standardKey = K::Close, .shortcut = "Ctrl+W", .separatorBefore = true},
        {.name = "saveDocument", .text = "Save", .menu = M::File, .receiver = R::Document,
         .standardKey = K::Save, .icon = "document-save"},
        {.name = "saveDocumentAs", .text = "Save As...", .menu = M::File, .receiver = R::Document,
         .standardKey = K::SaveAs, .shortcut = "Ctrl+Shift+S", .icon = "document-save-as"},
        // ----- end of documents -----

        // ----- MainViewControllerExport.cpp -----
        {.name = "doExportJSON", .text = "Export JSON...", .menu = M::File, .receiver = R::Content,
         .shortcut = "Ctrl+Shift+J", .separatorBefore = true},
        {.name = "doExportPlainText", .text = "Export Plain Text...", .menu = M::File,
         .receiver = R::Content, .shortcut = "Ctrl+Shift+E"},
        // ----- end of MainViewControllerExport.cpp -----

        // ----- MainViewControllerShare.cpp -----
        {.name = "doShare", .text = "Share...", .menu = M::File, .receiver = R::Content,
         .icon = "document-send", .toolbar = true},
        // ----- end of MainViewControllerShare.cpp -----

        // ----- MainViewControllerPrint.cpp -----
        {.name = "doPrint", .text = "Print...", .menu = M::File, .receiver = R::Content,
         .standardKey = K::Print, .shortcut = "Ctrl+P", .icon = "document-print", .toolbar = true},
        // ----- end of MainViewControllerPrint.cpp -----

        // ----- the scanner (ApplicationActions) -----
        {.name = "doOpenScanner", .text = "Import from Scanner...", .menu = M::File,
         .receiver = R::Application, .shortcut = "Ctrl+Shift+I", .icon = "scanner", .separatorBefore = true},
        // ----- end of the scanner -----

        // ----- the application (quit) -----
        {.name = "quit", .text = "Quit Quillo", .menu = M::File, .receiver = R::Documents,
         .standardKey = K::Quit, .shortcut = "Ctrl+Q", .icon = "application-exit",
         .separatorBefore = true},
        // ----- end of the application -----

        // ----- undo (SmartDocument) -----
        {.name = "undo", .text = "Undo", .menu = M::Edit, .receiver = R::Document,
         .standardKey = K::Undo, .icon = "edit-undo"},
        {.name = "redo", .text = "Redo", .menu = M::Edit, .receiver = R::Document,
         .standardKey = K::Redo, .shortcut = "Ctrl+Shift+Z", .icon = "edit-redo"},
        // ----- end of undo -----

        // ----- PasteboardController.cpp: adding pages -----
        {.name = "paste", .text = "Paste", .menu = M::Edit, .receiver = R::Content,
         .standardKey = K::Paste, .icon = "edit-paste", .separatorBefore = true},
        {.name = "doAddFromFiles", .text = "Add Pages from Files...", .menu = M::Edit,
         .receiver = R::Content, .shortcut = "Ctrl+Shift+O", .icon = "list-add"},
        // ----- end of adding pages -----

        // ----- MainViewController.cpp: the add-pages menu -----
        {.name = "doAddPages", .text = "Add Pages", .menu = M::Edit, .receiver = R::Content,
         .icon = "list-add", .toolbar = true},
        // ----- end of the add-pages menu -----

        // ----- MainViewControllerCopyText.cpp -----
        {.name = "doCopyText", .text = "Copy Text", .menu = M::Edit, .receiver = R::Content,
         .shortcut = "Ctrl+Shift+C", .icon = "edit-copy", .separatorBefore = true},
        // ----- end of MainViewControllerCopyText.cpp -----

        // ----- MainViewControllerScreenshot.cpp -----
        {.name = "doAddFromScreenShot", .text = "Add Screenshot", .menu = M::Edit,
         .receiver = R::Content, .shortcut = "Ctrl+Shift+4", .icon = "camera-photo"},
        // ----- end of MainViewControllerScreenshot.cpp -----

        // ----- the PDF view (PDFViewController) -----
        {.name = "doDisplayMode", .text = "Single Page", .menu = M::View, .receiver = R::Content,
         .data = 0, .checkable = true},
        {.name = "doDisplayMode", .text = "Single Page Continuous", .menu = M::View,
         .receiver = R::Content, .data = 1, .checkable = true},
        {.name = "doDisplayMode", .text = "Two Pages", .menu = M::View, .receiver = R::Content,
         .data = 2, .checkable = true},
        {.name = "doDisplayMode", .text = "Two Pages Continuous", .menu = M::View,
         .receiver = R::Content, .data = 3, .checkable = true},
        {.name = "doActualSize", .text = "Actual Size", .menu = M::View, .receiver = R::Content,
         .shortcut = "Ctrl+0", .icon = "zoom-original", .separatorBefore = true},
        {.name = "doAutoScale", .text = "Automatically Resize", .menu = M::View, .receiver = R::Content,
         .shortcut = "Ctrl+9", .icon = "zoom-fit-best", .checkable = true},
        {.name = "doZoomIn", .text = "Zoom In", .menu = M::View, .receiver = R::Content,
         .standardKey = K::ZoomIn, .icon = "zoom-in", .toolbar = true},
        {.name = "doZoomOut", .text = "Zoom Out", .menu = M::View, .receiver = R::Content,
         .standardKey = K::ZoomOut, .icon = "zoom-out", .toolbar = true},
        {.name = "doToggleSidebar", .text = "Toggle Sidebar", .menu = M::View,
         .receiver = R::Content, .shortcut = "Ctrl+Alt+S", .icon = "view-sidebar",
         .checkable = true, .separatorBefore = true},
        // ----- end of the PDF view -----

        // ----- SpeakViewController.cpp: speech -----
        {.name = "doSpeak", .text = "Speak", .menu = M::Edit, .receiver = R::Content,
         .shortcut = "Ctrl+Shift+A", .icon = "audio-volume-high", .toolbar = true},
        // ----- end of speech -----

        // ----- MainViewControllerSqueeze.cpp -----
        {.name = "doSqueeze", .text = "Squeeze", .menu = M::Document, .receiver = R::Content,
         .shortcut = "Ctrl+Shift+X", .icon = ":/icons/SqueezeTemplate.svg", .toolbar = true},
        // ----- end of MainViewControllerSqueeze.cpp -----

        // ----- PasteboardControllerOCR.cpp -----
        {.name = "doOCR", .text = "Recognise Text", .menu = M::Document, .receiver = R::Content,
         .shortcut = "Ctrl+Shift+R", .icon = ":/icons/OCRTemplate.svg", .toolbar = true},
        // The task queue's cancel: waiting tasks never start, recognitions stop at their next
        // check; every batch still ends with its summary.
        {.name = "doCancelAllTasksAction", .text = "Cancel", .menu = M::Document,
         .receiver = R::Content, .shortcut = "Ctrl+.", .icon = "process-stop", .toolbar = true},
        // ----- end of PasteboardControllerOCR.cpp -----

        // ----- the application's windows and help (ApplicationActions) -----
        {.name = "doOpenPreferences", .text = "Preferences...", .menu = M::Edit,
         .receiver = R::Application, .shortcut = "Ctrl+,", .icon = "preferences-system",
         .separatorBefore = true},
        // Window: the open documents, newest last.
        {.name = "minimizeWindow", .text = "Minimize", .menu = M::Window, .receiver = R::Documents,
         .shortcut = "Ctrl+M"},
        {.name = "populateWindowMenu", .text = "Documents", .menu = M::Window,
         .receiver = R::Documents, .inlineItems = true, .separatorBefore = true},
        // Help: the product's pages, support and updates.
        {.name = "doOpenHome", .text = "Quillo Help", .menu = M::Help, .receiver = R::Application,
         .standardKey = K::HelpContents, .shortcut = "F1", .icon = "help-contents"},
        {.name = "doShowSupportForm", .text = "Contact Support...", .menu = M::Help,
         .receiver = R::Application, .separatorBefore = true},
        {.name = "doOpenBugReport", .text = "Report a Bug...", .menu = M::Help, .receiver = R::Application},
        {.name = "doOpenFeatureRequest", .text = "Request a Feature...", .menu = M::Help,
         .receiver = R::Application},
        {.name = "checkForUpdates", .text = "Check for Updates...", .menu = M::Help,
         .receiver = R::Application, .separatorBefore = true},
        {.name = "checkForBetaUpdates", .text = "Check for Beta Updates...", .menu = M::Help,
         .receiver = R::Application},
        {.name = "doOpenNewsletter", .text = "Newsletter", .menu = M::Help, .receiver = R::Application,
         .separatorBefore = true},
        {.name = "doOpenTwitter", .text = "Quillo on Twitter", .menu = M::Help, .receiver = R::Application},
        {.name = "doOpenProductHunt", .text = "Quillo on Product Hunt", .menu = M::Help,
         .receiver = R::Application},
        {.name = "doOpenAlternativeTo", .text = "Quillo on AlternativeTo", .menu = M::Help,
         .receiver = R::Application},
        // ----- end of the application's windows and help -----
    };
}

}  // namespace

// A name alone does not always identify a row. Four rows are called "doDisplayMode" and differ in
// their data, 0 to 3, so a lookup for one of them needs the number too. The 0 of "Single Page" is
// a real value: data is a std::optional, and a test must ask whether it holds something, not
// whether the number is nonzero. Nor does the menu tell the receiver: the File rows use all four
// receivers, while the Help rows all go to the application.
const std::vector<WindowAction>& windowActions() {
    // Built on the first call and kept until the program ends; C++ makes this initialisation
    // happen once even when threads call together. The vector is const and never grows, so
    // pointers to its rows, such as the one in Window::Command, stay valid. The text fields are
    // bare pointers too, which works because they point to string literals.
    static const std::vector<WindowAction> rows = makeRows();
    // Returned by reference: a copy would have rows at other addresses, and pointers into it would
    // end with it.
    return rows;
}

// The result is a key for the string table, not text ready to show, so a caller has to look it up
// before displaying it. It points to a string literal, which the caller must not free.
const char* windowMenuTitle(WindowMenu menu) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a menu is added to WindowMenu.
    switch (menu) {
        case WindowMenu::File: return "File";
        case WindowMenu::Edit: return "Edit";
        case WindowMenu::View: return "View";
        case WindowMenu::Document: return "Document";
        case WindowMenu::Window: return "Window";
        case WindowMenu::Help: return "Help";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer such
    // as 6, since File to Help are 0 to 5. The caller then gets an empty string instead of a null
    // pointer.
    return "";
}
