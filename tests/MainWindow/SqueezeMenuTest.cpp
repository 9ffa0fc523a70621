#include "DocumentFixture.h"

#include "MainWindow/MainWindowController.h"
#include "MainWindow/Window.h"
#include "Platform/Image.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace {

class SqueezeMenuTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        document = documents->openUntitledDocument();
        window = document->windowControllers().front()->window();
        content = window->content();
        ASSERT_TRUE(content);
    }
    void addPage() {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        content->manager()->insertImage(Platform::Image(image, QSizeF(96, 72)), SmartPDFPageMeta());
        fixtures::drainEvents();
        window->revalidateActions();
    }

    SmartDocument* document = nullptr;
    Window* window = nullptr;
    MainViewController* content = nullptr;
};

// The pop-up lists the modes; while it is open the window takes no import, and the item
// chosen squeezes the pages with its mode.
TEST_F(SqueezeMenuTest, ChosenItemSqueezesAndImportsWaitWhileTheMenuIsOpen) {
    addPage();
    window->show();
    fixtures::drainEvents();
    bool disallowedWhileOpen = false;
    QStringList ids;
    // Plays the user: looks at the open menu and picks the medium mode.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        user.stop();
        disallowedWhileOpen = window->disallowContinuity();
        for (QAction* item : menu->actions()) ids << item->data().toString();
        for (QAction* item : menu->actions())
            if (item->data() == QStringLiteral("medium")) item->trigger();
        menu->close();
    });
    user.start(20);
    content->doSqueeze();
    EXPECT_TRUE(disallowedWhileOpen);
    EXPECT_FALSE(window->disallowContinuity());
    EXPECT_EQ(ids, QStringList({"strong", "medium", "low"}));

    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return content->tasks().operationCount() == 0; }, 30000));
    const auto meta = content->manager()->meta(0);
    ASSERT_TRUE(meta && meta->squeeze);
    EXPECT_EQ(meta->squeeze->id(), "medium");
}

// Squeeze, Recognise Text and Cancel are on the toolbar; the first two wait for pages and an
// idle queue, Cancel is always there.
TEST_F(SqueezeMenuTest, ToolbarCommands) {
    QAction* squeeze = window->action("doSqueeze");
    QAction* recognise = window->action("doOCR");
    QAction* cancel = window->action("doCancelAllTasksAction");
    ASSERT_TRUE(squeeze && recognise && cancel);
    for (QAction* action : {squeeze, recognise, cancel})
        EXPECT_TRUE(window->toolBar()->actions().contains(action)) << action->text().toStdString();
    EXPECT_FALSE(squeeze->isEnabled());
    EXPECT_FALSE(recognise->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    addPage();
    EXPECT_TRUE(squeeze->isEnabled());
    EXPECT_TRUE(recognise->isEnabled());
}

}  // namespace
