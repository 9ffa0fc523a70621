/*
 * Exercises FlatButton from the arithmetic of its layout up to painted pixels and pointer events.
 * Colour tests read the model values of the layers, which hold the end colour as soon as a
 * property is set, and wait for animations where leftover keys, presented values or pixels matter.
 * The press tests send mouse and leave events straight to the button and compare its state after
 * each step, then the clicked signal and the target's action at the end of a sequence.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "Common/FlatButton/FlatButton.h"
#include "Common/TemplateImage.h"
#include "Kit/QZLocalize.h"
#include "Platform/StringTable.h"
#include "support/PumpEvents.h"

namespace {

// These names serve both as the key of a layer's colour value and as the key of its animation.
const QString kBackground = "backgroundColor";
const QString kBorder = "borderColor";
const QString kShadow = "shadowColor";

QPixmap squareImage(int side) {
    QPixmap image(side, side);
    image.fill(Qt::black);  // opaque everywhere: the whole square takes the tint
    return image;
}

// Receives the button's action.
class Receiver : public QObject {
    Q_OBJECT
public:
    // Gets one entry for each action, so its size counts the actions and its entries tell who sent
    // them.
    QList<QObject*> senders;
public slots:
    // The press fixture names this slot by the string it gives to setAction, so a rename has to be
    // made in both places.
    void doIt(QObject* sender) { senders << sender; }
};

// Runs the event loop until none of the four layers has a running animation. The keys are read
// afresh on each pass, because the set can change while events run. An animation that is listed
// but stopped counts as done, and a layer without animations holds nothing up.
void waitForAnimations(const FlatButton& button) {
    fixtures::pumpEventsUntil([&] {
        for (FlatButtonLayer* layer : {&button.buttonLayer(), &button.iconLayer(),
                                       &button.alternateIconLayer(), &button.containerLayer()})
            for (const QString& key : layer->animationKeys())
                if (layer->animation(key)->state() == QAbstractAnimation::Running) return false;
        return true;
    });
}

TEST(FlatButtonLayoutTest, IconAndTitleGoWhereTheImagePositionSays) {
    // A 100 x 60 button, an 18 x 18 icon last placed at (3, 4), a 40 x 14 title:
    // gaps g = round(42 / 3) = 14 and v = round(28 / 3) = 9.
    struct Case {
        FlatButton::ImagePosition position;
        QPointF icon;
        QPointF title;
    };
    // Centred values come from half the free space: icon x (100 - 18) / 2 = 41 and y (60 - 18) / 2
    // = 21, title x (100 - 40) / 2 = 30 and y (60 - 14) / 2 = 23. At the far edges the icon keeps
    // its gap, 100 - 18 - 14 = 68 on the right and 60 - 18 - 9 = 33 below, and the title above or
    // below stays 2 from the edge: 60 - 14 - 2 = 44.
    const Case cases[] = {
        {FlatButton::ImageAbove, {41, 9}, {30, 44}},   {FlatButton::ImageLeft, {14, 21}, {54, 23}},
        {FlatButton::ImageRight, {68, 21}, {2, 23}},   {FlatButton::ImageBelow, {41, 33}, {30, 2}},
        {FlatButton::ImageOverlaps, {3, 4}, {30, 23}},  // the icon stays, the title is centred
    };
    for (const Case& c : cases) {
        // All sizes are passed in, so no font or style can shift the expected numbers.
        const auto frames =
            FlatButton::layoutFrames(c.position, {100, 60}, {3, 4, 18, 18}, {40, 14});
        EXPECT_EQ(frames.icon, QRectF(c.icon, QSizeF(18, 18))) << int(c.position);
        EXPECT_EQ(frames.title, QRectF(c.title, QSizeF(40, 14))) << int(c.position);
    }
}

TEST(FlatButtonLayoutTest, TheButtonPlacesItsLayersAndTheAlternateIconTakesTheIconsPlace) {
    FlatButton button("Add");
    button.setImagePosition(FlatButton::ImageAbove);
    button.setImage(squareImage(18));
    button.setAlternateImage(squareImage(24));
    button.resize(100, 60);
    button.show();
    fixtures::drainEvents();
    const QRectF icon = button.iconLayer().frame;
    // (100 - 18) / 2 = 41. The y value is not checked, because the vertical gap depends on the
    // title's height and so on the font.
    EXPECT_EQ(icon.topLeft().x(), 41);
    EXPECT_EQ(icon.size(), QSizeF(18, 18));
    // The alternate image is 24 x 24, yet its layer gets the 18 x 18 frame of the main icon.
    EXPECT_EQ(button.alternateIconLayer().frame, icon);
    // The title's size varies with the font, so only its bottom edge, 60 - 2 = 58, and its centre
    // are fixed. The tolerance of 0.5 leaves room for rounding to whole points.
    const QRectF title = button.titleLayer().frame;
    EXPECT_EQ(title.bottom(), 58) << "two points above the bottom edge";
    EXPECT_NEAR(title.center().x(), 50, 0.5);
}

TEST(FlatButtonTest, NoColourIsAppliedUntilTheFirstChangeWhichAppliesTheWholeSet) {
    FlatButton button("Open");
    button.setImage(squareImage(16));
    // What is tested is that no value exists, which is not the same as a transparent colour.
    EXPECT_FALSE(button.buttonLayer().value(kBackground));
    EXPECT_FALSE(button.buttonLayer().value(kBorder));
    EXPECT_FALSE(button.iconLayer().value(kBackground));
    EXPECT_FALSE(button.titleLayer().foregroundColor);

    button.setCornerRadius(6);  // not a colour's concern
    EXPECT_FALSE(button.buttonLayer().value(kBackground));

    button.setActiveButtonColor(Qt::blue);  // any colour property: the whole set of the off state
    EXPECT_EQ(button.buttonLayer().value(kBackground), QColor(Qt::white));
    EXPECT_EQ(button.buttonLayer().value(kBorder), QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3));
    // The expected greys must be built from fractions. QColor keeps 16 bits for each component, so
    // 0.5 becomes 32768 while an 8-bit 128 becomes 32896, and the two would not compare equal.
    EXPECT_EQ(button.iconLayer().value(kBackground), QColor::fromRgbF(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(button.titleLayer().foregroundColor, QColor::fromRgbF(0.5f, 0.5f, 0.5f));

    button.setActiveBorderColor(Qt::red);
    button.setActiveIconColor(Qt::green);
    button.setActiveTextColor(Qt::yellow);
    // The active colours were set while the button was off and did not show. Turning it on brings
    // all four to the layers together.
    button.setOn(true);
    EXPECT_EQ(button.buttonLayer().value(kBackground), QColor(Qt::blue));
    EXPECT_EQ(button.buttonLayer().value(kBorder), QColor(Qt::red));
    EXPECT_EQ(button.iconLayer().value(kBackground), QColor(Qt::green));
    EXPECT_EQ(button.titleLayer().foregroundColor, QColor(Qt::yellow));
}

TEST(FlatButtonTest, AColourAlreadyShownIsNotAnimatedAgain) {
    FlatButton button("Open");
    button.setButtonColor(Qt::white);
    // Only the button colour was assigned, but the border had no colour yet either, so both are
    // animated.
    EXPECT_EQ(button.buttonLayer().animationKeys(), (QStringList{kBackground, kBorder}));
    // Lets the first animations run out, so that their keys cannot be taken for new ones in the
    // next check.
    waitForAnimations(button);

    button.setActiveButtonColor(Qt::blue);  // off: the targets are what is shown already
    EXPECT_TRUE(button.buttonLayer().animationKeys().isEmpty());
    EXPECT_EQ(button.buttonLayer().value(kBackground), QColor(Qt::white));

    button.setButtonColor(Qt::cyan);  // a new target for the off state
    // The border's target is the same as before, so the background alone gets an animation.
    EXPECT_EQ(button.buttonLayer().animationKeys(), QStringList{kBackground});
    EXPECT_EQ(button.buttonLayer().value(kBackground), QColor(Qt::cyan))
        << "the model value is the end value";
    // The presentation value is what is on screen at the moment. It equals cyan only once the
    // animation has ended.
    waitForAnimations(button);
    EXPECT_EQ(button.buttonLayer().presentationValue(kBackground), QColor(Qt::cyan));
}

TEST(FlatButtonTest, TheGlowNeedsRadiusAndOpacity) {
    FlatButton button("Open");
    button.setActiveIconColor(Qt::magenta);
    button.setOn(true);
    button.setGlowRadius(3);
    EXPECT_EQ(button.containerLayer().shadowRadius, 3);
    EXPECT_EQ(button.containerLayer().value(kShadow), QColor(0, 0, 0, 0))
        << "no opacity: no glow colour";
    // The shadow stays clear, so there is nothing to animate.
    EXPECT_FALSE(button.containerLayer().animation(kShadow));

    button.setGlowOpacity(0.8f);
    EXPECT_EQ(button.containerLayer().shadowOpacity, 0.8f);
    // With radius 3 and opacity 0.8 both set, the glow takes the active icon colour.
    EXPECT_EQ(button.containerLayer().value(kShadow), QColor(Qt::magenta));
    // Radius and opacity keep their values here, so being on is a third condition for the glow.
    button.setOn(false);
    EXPECT_EQ(button.containerLayer().value(kShadow), QColor(0, 0, 0, 0));
}

TEST(FlatButtonTest, AnAlternateImageShowsWhileOn) {
    FlatButton button("Sidebar");
    button.setImage(squareImage(16));
    button.setAlternateImage(squareImage(16));
    button.setIconColor(Qt::darkGray);
    button.setActiveIconColor(Qt::black);
    const QColor clear(0, 0, 0, 0);
    // The two icon layers take turns: the main one has the icon colour while off, the alternate
    // one the active icon colour while on, and the other is clear each time.
    EXPECT_EQ(button.iconLayer().value(kBackground), QColor(Qt::darkGray));
    EXPECT_EQ(button.alternateIconLayer().value(kBackground), clear);
    button.setOn(true);
    EXPECT_EQ(button.iconLayer().value(kBackground), clear);
    EXPECT_EQ(button.alternateIconLayer().value(kBackground), QColor(Qt::black));
}

// The picture: the background colour, and the image used only as the icon's shape.
TEST(FlatButtonTest, PaintsTheBackgroundAndTheTintedIcon) {
    FlatButton button;
    button.setImagePosition(FlatButton::ImageOverlaps);
    button.resize(60, 40);
    QPixmap shape(20, 20);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.fillRect(0, 0, 10, 20, Qt::white);  // left half opaque, in a colour that is not the tint
    }
    button.setImage(shape);
    button.setButtonColor(QColor(0, 0, 200));
    button.setIconColor(QColor(200, 0, 0));
    // The pixels are compared exactly, and an animation still under way would give colours in
    // between.
    waitForAnimations(button);
    const QRect icon = button.iconLayer().frame.toRect();
    const QImage picture = button.grab().toImage();
    // The grabbed image is in device pixels. At a ratio of 2 the point (30, 5) is found at pixel
    // (60, 10).
    const qreal ratio = picture.devicePixelRatio();
    auto at = [&](QPoint p) { return picture.pixelColor(p * ratio); };
    EXPECT_EQ(at({30, 5}), QColor(0, 0, 200));
    // The opaque half of the shape covers x 0 to 9, so an offset of 3 falls inside it and 16 falls
    // in the clear half.
    EXPECT_EQ(at(icon.topLeft() + QPoint(3, 10)), QColor(200, 0, 0)) << "opaque part: the tint";
    EXPECT_EQ(at(icon.topLeft() + QPoint(16, 10)), QColor(0, 0, 200))
        << "clear part: the background";
}

TEST(FlatButtonTest, ATitleLocalisedFromOutsideReachesTheTitleLayer) {
    ASSERT_TRUE(Platform::StringTable::main().load("de"));
    FlatButton button("Open");
    QZLocalize::localize(&button);
    // Painting the button gives the title layer its chance to take over the text that was changed
    // from outside, so this has to come before the layer is read.
    button.grab();
    // The layer already holds the German text, so going back to the base language does not disturb
    // the check below.
    Platform::StringTable::main().load(Platform::StringTable::baseLanguage);
    EXPECT_EQ(button.titleLayer().text, QString::fromUtf8("Öffnen"));
}

// A picture of the states for people to look at, in build/screenshots/.
TEST(FlatButtonTest, Screenshot) {
    QWidget row;
    row.setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(&row);
    const QPixmap icon = QPixmap::fromImage(TemplateImage::image("SqueezeTemplate", QSize(24, 24)));
    // The buttons are children of the row, which lives on the stack and deletes them at the end of
    // the test.
    auto make = [&](const QString& title) {
        auto* button = new FlatButton(title, &row);
        button->setImagePosition(FlatButton::ImageAbove);
        button->setImage(icon);
        button->setFixedSize(110, 64);
        button->setActiveButtonColor(QColor(40, 110, 220));
        button->setActiveTextColor(Qt::white);
        button->setActiveIconColor(Qt::white);
        layout->addWidget(button);
        return button;
    };
    make("Off");
    make("On")->setOn(true);
    make("Disabled")->setEnabled(false);
    FlatButton* glowing = make("Glow");
    glowing->setGlowRadius(4);
    glowing->setGlowOpacity(0.9f);
    // While on, this is the colour of the glow as well as of the icon, and it replaces the white
    // set in make().
    glowing->setActiveIconColor(QColor(255, 200, 0));
    glowing->setOn(true);
    row.show();
    fixtures::drainEvents();
    for (FlatButton* button : row.findChildren<FlatButton*>()) waitForAnimations(*button);
    const QDir folder(QStringLiteral(QUILLO_SCREENSHOT_DIR));
    // mkpath also succeeds when the folder is already there, so the test can be repeated.
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    EXPECT_TRUE(row.grab().save(folder.filePath("flat-buttons.png")));
}

// --- Press rules, driven by real pointer events.

enum class Step { Down, Exit, Enter, Up };

class FlatButtonPressTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        button = new FlatButton("Press", &window);
        button->setGeometry(10, 10, 80, 30);
        button->setTarget(&receiver);
        button->setAction("doIt");
        window.show();
        fixtures::drainEvents();
    }
    void perform(Step step) {
        // Both points are in the button's own coordinates. Its area is 80 x 30, so (40, 15) is the
        // centre and (150, 60) lies beyond the right and bottom edges.
        const QPointF inside(40, 15), outside(150, 60);
        switch (step) {
            case Step::Down:
                mouse(QEvent::MouseButtonPress, inside, Qt::LeftButton);
                break;
            case Step::Exit: {
                mouse(QEvent::MouseMove, outside, Qt::NoButton);
                // Events sent by hand bypass the window system, so the leave event that goes with
                // the move has to be sent as well.
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(button, &leave);
                break;
            }
            case Step::Enter:
                mouse(QEvent::MouseMove, inside, Qt::NoButton);
                break;
            case Step::Up:
                // The release is sent from the outside point even in the sequences that expect a
                // click. What cancels a press is therefore the leaving, not the place of the
                // release.
                mouse(QEvent::MouseButtonRelease, outside, Qt::LeftButton);
                break;
        }
    }
    void mouse(QEvent::Type type, QPointF local, Qt::MouseButton which) {
        // Qt reports the buttons held after the event, so a release has none while a press or a
        // move during the drag has the left one.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, local, button->mapToGlobal(local), which, held, Qt::NoModifier);
        // sendEvent delivers at once, so the state can be checked on return without running the
        // event loop.
        QApplication::sendEvent(button, &event);
    }

    QWidget window;
    FlatButton* button = nullptr;
    Receiver receiver;
};

// A toggle button changes state on the press and keeps it on release, while a momentary one is on
// only during the press. Leaving brings back the earlier state and cancels the action for good.
// For example, a toggle that starts at 0 and is left goes 1, 0, 0 with no action, and one that
// starts at 1 and is clicked goes 0, 0 with one action.
TEST_F(FlatButtonPressTest, PressRules) {
    struct Case {
        const char* name;
        bool momentary;
        // 0 is off, 1 is on and -1 is mixed. A press on a mixed toggle turns it on.
        int initialState;
        std::vector<Step> steps;
        std::vector<int> states;  // after each step
        int actions;
    };
    using S = Step;
    const Case cases[] = {
        {"momentary click", true, 0, {S::Down, S::Up}, {1, 0}, 1},
        {"toggle click", false, 0, {S::Down, S::Up}, {1, 1}, 1},
        {"toggle click while on", false, 1, {S::Down, S::Up}, {0, 0}, 1},
        {"momentary, released outside", true, 0, {S::Down, S::Exit, S::Up}, {1, 0, 0}, 0},
        {"toggle, released outside", false, 0, {S::Down, S::Exit, S::Up}, {1, 0, 0}, 0},
        {"back in after leaving: still cancelled",
         true,
         0,
         {S::Down, S::Exit, S::Enter, S::Up},
         {1, 0, 0, 0},
         0},
        {"mixed turns on", false, -1, {S::Down, S::Up}, {1, 1}, 1},
        {"release without press", true, 0, {S::Up}, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One button serves all the rows, so its mode, state and recorded actions are set anew for
        // each.
        button->setMomentary(c.momentary);
        button->setState(c.initialState);
        receiver.senders.clear();
        int clicks = 0;
        // The slot refers to this row's counter, so the connection must be cut before the counter
        // goes out of scope.
        const auto connection =
            QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
        for (size_t i = 0; i < c.steps.size(); ++i) {
            perform(c.steps[i]);
            EXPECT_EQ(button->state(), c.states[i]) << "after step " << i;
        }
        EXPECT_FALSE(button->isMouseDown());
        EXPECT_EQ(receiver.senders.size(), c.actions);
        EXPECT_EQ(clicks, c.actions);
        // Rows that expect no action leave the list empty, and front() needs at least one entry.
        if (!receiver.senders.isEmpty()) {
            EXPECT_EQ(receiver.senders.front(), button);
        }
        QObject::disconnect(connection);
        // Leaves the pointer outside, so that a row without an Exit step does not affect the next
        // one.
        perform(Step::Exit);
    }
}

TEST_F(FlatButtonPressTest, TheActionGoesOnlyToTheTarget) {
    // The action name stays set, so this shows that it does nothing without a target.
    button->setTarget(nullptr);
    perform(Step::Down);
    perform(Step::Up);
    EXPECT_TRUE(receiver.senders.isEmpty());
}

TEST_F(FlatButtonPressTest, ADisabledButtonIsFadedAndTakesNoPress) {
    button->setEnabled(false);
    EXPECT_EQ(button->alphaValue(), 0.5);
    // These are window coordinates: with the button at (10, 10) they mean (30, 10) inside it.
    EXPECT_NE(window.childAt(40, 20), button) << "a click there reaches what lies below";
    // Sent directly to the button, past the hit test above, to show that the button itself refuses
    // the press.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 15),
                      button->mapToGlobal(QPointF(40, 15)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    perform(Step::Up);
    EXPECT_EQ(button->state(), 0);
    EXPECT_TRUE(receiver.senders.isEmpty());

    button->setEnabled(true);
    EXPECT_EQ(button->alphaValue(), 1.0);
    EXPECT_EQ(window.childAt(40, 20), button);
}

}  // namespace

#include "FlatButtonTest.moc"
