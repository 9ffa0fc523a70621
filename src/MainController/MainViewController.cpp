#include "MainController/MainViewController.h"

#include "Common/ApplicationActions.h"
#include "Common/ExtensionView.h"
#include "Kit/QZLocalize.h"
#include "Kit/VyrLocalize.h"
#include "Kit/VyrLog.h"
#include "MainController/Welcome.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QToolBar>

namespace {

// Whether the application offers its scanner window (it comes with the application's
// delegate; until then the Scan item stays hidden).
bool applicationCanScan() {
    const QObject* target = ApplicationActions::target();
    if (!target) return false;
    const QMetaObject* meta = target->metaObject();
    return meta->indexOfMethod("doOpenScanner()") >= 0 ||
           meta->indexOfMethod("doOpenScanner(QObject*)") >= 0;
}

}  // namespace

MainViewController::MainViewController(std::shared_ptr<SmartPDFDocumentManager> manager,
                                       QWidget* parent)
    : PasteboardController(std::move(manager), parent) {
    buildAddMenu();
    buildShareMenu();
    buildWelcome();
}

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
    // One capture at a time: the window stays usable while the user takes it.
    if (action == QLatin1String("doAddFromScreenShot")) return !isTakingScreenshot();
    if (action.isEmpty() || !needPagesAndIdleQueue.contains(action)) return true;
    auto doc = manager() ? manager()->pdfDoc() : nullptr;
    const int pages = doc ? doc->pageCount() : 0;
    return pages > 0 && tasks().operationCount() == 0;
}

void MainViewController::buildAddMenu() {
    addMenu_ = new QMenu(this);
    addMenu_->setObjectName(QStringLiteral("addMenu"));
    // Each item calls the command of its name, a slot of this chain.
    const std::pair<const char*, const char*> items[] = {
        {"doAddFromFiles", "Add Pages from Files..."},
        {"paste", "Paste"},
        {"doAddFromScreenShot", "Screenshot"},
        {"doOpenScanner", "Scan..."},
    };
    for (const auto& [name, text] : items) {
        // The base-language text: localize() turns it into the user's each time.
        QAction* action = addMenu_->addAction(QString::fromLatin1(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [this, name = name] { QMetaObject::invokeMethod(this, name); });
    }
    // The items follow the commands' state each time the menu opens.
    connect(addMenu_, &QMenu::aboutToShow, this, [this] {
        for (QAction* action : addMenu_->actions()) {
            action->setEnabled(validateUserInterfaceItem(action->objectName()));
            if (action->objectName() == QLatin1String("doOpenScanner"))
                action->setVisible(applicationCanScan());
        }
    });
}

void MainViewController::buildWelcome() {
    welcome_ = new Welcome;
    // Each button does what the add menu's item of the same name does.
    for (QAction* action : addMenu_->actions()) {
        auto* button = welcome_->findChild<QAbstractButton*>(action->objectName());
        if (!button) continue;
        connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
        if (action->objectName() == QLatin1String("doOpenScanner"))
            button->setVisible(applicationCanScan());
    }
    welcomeView()->setContainerViewController(welcome_);
}

void MainViewController::doAddPages() {
    VYR_LOG_INFO(QStringLiteral("Manual open add pages menu"));
    QZLocalize::localize(addMenu_);
    addMenu_->popup(QCursor::pos());
}

void MainViewController::doOpenScanner() {
    ApplicationActions::invoke(QStringLiteral("doOpenScanner"), this);
}

void MainViewController::viewWillAppear() {
    PasteboardController::viewWillAppear();
    QZLocalize::localize(this);
    if (auto* scan = welcome_->findChild<QWidget*>(QStringLiteral("doOpenScanner")))
        scan->setVisible(applicationCanScan());
    // The toolbar once the window shows, as the window builds it after its content.
    QTimer::singleShot(0, this, [this] {
        if (auto* toolBar = window() ? window()->findChild<QToolBar*>() : nullptr)
            QZLocalize::localize(toolBar);
    });
}
