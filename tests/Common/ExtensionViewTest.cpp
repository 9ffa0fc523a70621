/*
 * Checks how an ExtensionView shows one content widget at a time and how sizes pass between that
 * widget, the container and the window. Content set as the container view controller sizes the
 * surrounding window, while content set as the container view is stretched to the container. The
 * fixture puts the container in a shown window beside a label, and the other tests use a container
 * without a parent. Layout and deferred deletion go through posted events, so the tests that
 * depend on them run the queue before they look.
 */
#include "Common/ExtensionView.h"

#include "Platform/StringTable.h"
#include "support/PumpEvents.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Comes without a parent. The container takes it over when it is set, which is why shown() finds
// it there.
QWidget* sizedWidget(int width, int height) {
    auto* widget = new QWidget;
    widget->resize(width, height);
    return widget;
}

// Looks at direct children only, so widgets nested in the content do not count. Content that is
// held but not shown must not turn up here.
QList<QWidget*> shown(const ExtensionView& container) {
    return container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// A window holding a container among other widgets, placed away from the origin.
class InWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("above")));
        container = new ExtensionView;
        layout->addWidget(container);
        window.setGeometry(120, 90, 700, 500);
        window.show();
        // The tests read the frame and the container's size, which are settled only once the show
        // and layout events have run.
        fixtures::drainEvents();
    }

    QWidget window;
    ExtensionView* container = nullptr;
};

TEST_F(InWindow, ContentSizesTheWindowAndKeepsItsTopLeftCorner) {
    const QPoint topLeft = window.frameGeometry().topLeft();
    // Taken before the content is set, because the calculation starts from the window's present
    // frame.
    const QRect expected = ExtensionView::frameRectForContentSize(&window, QSize(400, 300));

    container->setContainerViewController(sizedWidget(400, 300));
    fixtures::drainEvents();

    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(window.frameGeometry(), expected);
    EXPECT_EQ(window.frameGeometry().topLeft(), topLeft);
}

TEST_F(InWindow, TheDecorationsAreAddedToTheContentSize) {
    // Frame size less client size. Without decorations it is zero, and the expected frame is plain
    // 300 x 200.
    const QSize decorations = window.frameGeometry().size() - window.geometry().size();
    const QRect frame = ExtensionView::frameRectForContentSize(&window, QSize(300, 200));
    EXPECT_EQ(frame.size(), QSize(300, 200) + decorations);
    EXPECT_EQ(frame.topLeft(), window.frameGeometry().topLeft());
}

TEST_F(InWindow, EmbeddedContentFollowsTheContainer) {
    container->setContainerView(sizedWidget(200, 100));
    window.resize(640, 480);
    fixtures::drainEvents();
    ASSERT_EQ(shown(*container).size(), 1);
    EXPECT_EQ(shown(*container).first()->geometry(), container->rect());
    // The content asked for a width of 200, so more than 300 shows that the window decided.
    EXPECT_GT(container->width(), 300);
}

// Setting one content or the other, in any order: the container always shows exactly the
// last one set, and keeps the other alive while it holds it.
TEST(ExtensionViewTest, TheLastContentSetIsTheOneShown) {
    ExtensionView container;
    // A QPointer turns null when its widget is deleted, so the test can watch lifetimes without
    // owning anything.
    QPointer<QWidget> first = sizedWidget(10, 10);
    QPointer<QWidget> second = sizedWidget(20, 20);
    QPointer<QWidget> third = sizedWidget(30, 30);

    container.setContainerViewController(first);
    EXPECT_EQ(shown(container), QList<QWidget*>{first.data()});

    container.setContainerView(second);
    EXPECT_EQ(shown(container), QList<QWidget*>{second.data()});
    EXPECT_EQ(container.containerViewController(), first.data());
    ASSERT_TRUE(first) << "the held controller must stay alive";

    container.setContainerViewController(third);
    EXPECT_EQ(shown(container), QList<QWidget*>{third.data()});
    // Replacing the controller left the first widget without a holder, while the second is still
    // held as the container view. Deletion is deferred, so the event must be sent before the
    // pointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "a content neither held nor shown is let go";
    EXPECT_TRUE(second);
}

TEST(ExtensionViewTest, SettingNothingKeepsWhatIsShown) {
    ExtensionView container;
    QPointer<QWidget> content = sizedWidget(10, 10);
    container.setContainerView(content);
    container.setContainerView(nullptr);
    container.setContainerViewController(nullptr);
    fixtures::drainEvents();
    ASSERT_TRUE(content);
    EXPECT_EQ(shown(container), QList<QWidget*>{content.data()});
    // Null clears the held reference only; the widget stays the container's child.
    EXPECT_EQ(container.containerView(), nullptr);
}

TEST(ExtensionViewTest, OutsideAWindowNothingIsResized) {
    ExtensionView container;
    container.resize(50, 60);
    container.setContainerView(sizedWidget(400, 300));
    EXPECT_EQ(container.size(), QSize(50, 60));
    EXPECT_EQ(shown(container).first()->geometry(), QRect(0, 0, 50, 60));
}

TEST(ExtensionViewTest, EmbeddedContentIsLocalized) {
    ASSERT_TRUE(Platform::StringTable::main().load("de"));
    ExtensionView container;
    auto* label = new QLabel(QStringLiteral("English"));
    container.setContainerView(label);
    // No events run after the content is set, so the text has to change within that call.
    EXPECT_EQ(label->text(), QStringLiteral("Englisch"));
    // The table is shared, so German would otherwise carry over into later tests.
    Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
}

}  // namespace
