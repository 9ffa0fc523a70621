#include "MainController/MainViewController.h"

#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QSet>

MainViewController::MainViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                       QWidget* parent)
    : PasteboardController(std::move(manager), parent) {}

// The chain's tasks end before any of its layers goes.
MainViewController::~MainViewController() { endTasks(); }

bool MainViewController::validateUserInterfaceItem(const QString& action) const {
    // Commands over the whole document need pages and an idle queue; every other command,
    // the export and add commands among them, is always enabled. The lower layers are not
    // asked.
    static const QSet<QString> needPagesAndIdleQueue = {
        QStringLiteral("doCopyText"), QStringLiteral("doSpeak"), QStringLiteral("doSqueeze"),
        QStringLiteral("doShare"),    QStringLiteral("doPrint"), QStringLiteral("doOCR"),
    };
    if (action.isEmpty() || !needPagesAndIdleQueue.contains(action)) return true;
    auto doc = manager() ? manager()->pdfDoc() : nullptr;
    const int pages = doc ? doc->pageCount() : 0;
    return pages > 0 && tasks().operationCount() == 0;
}
