/*
 * Checks that a widget bound to a settings key and the stored value follow each other in both
 * directions. The tests bind a control, change it as a user would and read the store, then change
 * the store and read the control. Where Qt sends a signal only for user input, the test emits it
 * by hand. Each test has its own settings file in a temporary folder.
 */
#include "Kit/SettingBinding.h"

#include "Platform/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SettingBindingTest : public ::testing::Test {
protected:
    // A second store over the same file sees what has reached the disk, not what the first store
    // merely holds in memory.
    std::unique_ptr<Platform::UserDefaults> reopen() {
        return std::make_unique<Platform::UserDefaults>(dir.filePath("Quillo.conf"));
    }
    // Must stay above the store, whose initialiser uses it; it is also destroyed later, so the
    // folder outlives the store.
    QTemporaryDir dir;
    Platform::UserDefaults store{dir.filePath("Quillo.conf")};
};

TEST_F(SettingBindingTest, FieldShowsTheValueAndWritesEditsThrough) {
    QLineEdit field;
    SettingBinding::bind(&field, "languages", {{SettingBinding::nullPlaceholderOption, "eng"}}, &store);
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(field.placeholderText(), "eng");

    field.setText("eng+deu");
    // setText() does not send editingFinished(), which Qt ties to Return or loss of focus.
    emit field.editingFinished();
    EXPECT_EQ(reopen()->stringValue("languages"), QString("eng+deu")) << "written and synchronised";

    store.setString("fra", "languages");  // written elsewhere
    EXPECT_EQ(field.text(), "fra");

    field.clear();
    emit field.editingFinished();
    EXPECT_FALSE(store.contains("languages")) << "an emptied field leaves the key without value";
}

TEST_F(SettingBindingTest, ShowingARegisteredValueWritesNothing) {
    store.registerDefaults({{"SidebarVisible", true}});
    QCheckBox box;
    SettingBinding::bind(&box, "SidebarVisible", {}, &store);
    EXPECT_TRUE(box.isChecked());
    // Showing the registered value must not count as an edit, or a default would be saved as if
    // the user had chosen it.
    EXPECT_TRUE(store.persistentDomain().isEmpty());

    // A check box signals its change even when set from code, so nothing needs to be emitted here.
    box.setChecked(false);
    EXPECT_EQ(store.persistentDomain().value("SidebarVisible"), QVariant(false));
}

TEST_F(SettingBindingTest, SpinBoxesHoldIntegersAndRebindingReplaces) {
    QSpinBox spin;
    spin.setRange(0, 2);
    store.setInteger(7, "OCREngine");
    SettingBinding::bind(&spin, "OCREngine", {}, &store);
    EXPECT_EQ(spin.value(), 2);  // shown within the control's range, stored value untouched
    EXPECT_EQ(store.integerValue("OCREngine"), 7);
    spin.setValue(1);
    EXPECT_EQ(store.integerValue("OCREngine"), 1);

    SettingBinding::bind(&spin, "QZPDFDisplayMode", {}, &store);
    EXPECT_EQ(SettingBinding::bindings(&spin).size(), 1);
    SettingBinding::unbind(&spin);
    EXPECT_TRUE(SettingBinding::bindings(&spin).isEmpty());
    // If the first binding had survived the second bind() or the unbind(), this would overwrite
    // the stored 1 with 0.
    spin.setValue(0);
    EXPECT_EQ(store.integerValue("OCREngine"), 1);

    // A bare QWidget has no value to bind, so no binding is made.
    QWidget plain;
    EXPECT_EQ(SettingBinding::bind(&plain, "debug", {}, &store), nullptr);
}

TEST_F(SettingBindingTest, PopUpsStoreTheChosenItemsData) {
    QComboBox modes;
    modes.addItem("Original");
    modes.addItem("Strong Compression", "strong");
    modes.addItem("Medium Compression", "medium");
    // Starts away from item 0, so that the check below cannot pass without the binding moving the
    // selection.
    modes.setCurrentIndex(1);
    SettingBinding::bind(&modes, "SqueezeMode", {}, &store);
    EXPECT_EQ(modes.currentIndex(), 0) << "absent: the item without data, not what was shown";

    store.setString("medium", "SqueezeMode");
    EXPECT_EQ(modes.currentIndex(), 2);
    store.setString("gone", "SqueezeMode");
    EXPECT_EQ(modes.currentIndex(), 0) << "an id no item has selects the item without one";

    // Emitting the signal does not move the selection, which is still at 0. That "strong" is
    // stored shows that the item comes from the signal's argument.
    emit modes.activated(1);
    EXPECT_EQ(reopen()->stringValue("SqueezeMode"), QString("strong"));
    emit modes.activated(0);
    EXPECT_FALSE(store.contains("SqueezeMode")) << "the item without data stores no value";

    modes.setCurrentIndex(2);
    store.setString("strong", "SqueezeMode");
    store.removeObject("SqueezeMode");  // removed elsewhere
    EXPECT_EQ(modes.currentIndex(), 0);
}

// An engine pop-up carries numbers: the choice is stored as an integer, and a stored integer
// (or an older text of one) selects its item.
TEST_F(SettingBindingTest, PopUpsWithNumbersStoreIntegers) {
    QComboBox engine;
    engine.addItem("Tesseract", 0);
    engine.addItem("Vision", 1);
    engine.setCurrentIndex(1);
    SettingBinding::bind(&engine, "OCREngine", {}, &store);
    EXPECT_EQ(engine.currentIndex(), 1) << "no item without data: the selection stays";

    // A data value of 0 is still a value: it is stored as a number, whereas an item without data
    // removes the key.
    emit engine.activated(0);
    const auto stored = reopen()->object("OCREngine");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->typeId(), QMetaType::LongLong) << stored->typeName();
    EXPECT_EQ(stored->toLongLong(), 0);

    store.setString("1", "OCREngine");
    EXPECT_EQ(engine.currentIndex(), 1);
    store.setInteger(0, "OCREngine");
    EXPECT_EQ(engine.currentIndex(), 0);
}

}  // namespace
