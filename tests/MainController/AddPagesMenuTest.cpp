/*
 * Checks that the add menu lists its page sources in a fixed order, that the welcome view has a
 * button for each of them, and that the scan item follows what the application can do. Menu items
 * and buttons are matched by objectName, so the names must stay equal on both sides. The second
 * test sets the static target of ApplicationActions and has to put it back.
 */
#include "Common/ApplicationActions.h"
#include "Common/ExtensionView.h"
#include "MainController/MainViewController.h"
#include "MainController/Welcome.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/PumpEvents.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

class Scanner : public QObject {
    Q_OBJECT
public slots:
    void doOpenScanner(QObject*) { ++opened; }

public:
    int opened = 0;
};

QStringList itemNames(const QMenu* menu) {
    QStringList names;
    for (const QAction* action : menu->actions()) names << action->objectName();
    return names;
}

TEST(AddPagesMenuTest, OffersThePageSourcesAndTheWelcomeViewTheSame) {
    MainViewController controller(std::make_shared<SmartPDFDocumentManager>());
    EXPECT_EQ(itemNames(controller.addMenu()),
              QStringList({"doAddFromFiles", "paste", "doAddFromScreenShot", "doOpenScanner"}));
    EXPECT_EQ(controller.welcomeView()->containerViewController(), controller.welcome());
    for (const QString& name : itemNames(controller.addMenu()))
        EXPECT_TRUE(controller.welcome()->findChild<QAbstractButton*>(name)) << name.toStdString();

    controller.doAddPages();
    EXPECT_TRUE(controller.addMenu()->isVisible());
    controller.addMenu()->close();
}

// Scanning comes with the application: until it offers its scanner, the item is hidden.
TEST(AddPagesMenuTest, ScanIsShownOnceTheApplicationCanScan) {
    MainViewController controller(std::make_shared<SmartPDFDocumentManager>());
    QAction* scan = controller.addMenu()->actions().last();
    // Emitted by hand, so that the item's visibility is brought up to date without opening the
    // menu.
    emit controller.addMenu()->aboutToShow();
    EXPECT_FALSE(scan->isVisible());

    Scanner scanner;
    ApplicationActions::setTarget(&scanner);
    emit controller.addMenu()->aboutToShow();
    EXPECT_TRUE(scan->isVisible());
    controller.welcome()->findChild<QAbstractButton*>("doOpenScanner")->click();
    EXPECT_EQ(scanner.opened, 1);
    // The scanner lives on this test's stack, so the target is cleared before it is destroyed.
    ApplicationActions::setTarget(nullptr);
}

}  // namespace

#include "AddPagesMenuTest.moc"
