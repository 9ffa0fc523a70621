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
    std::unique_ptr<Platform::UserDefaults> reopen() {
        return std::make_unique<Platform::UserDefaults>(dir.filePath("Quillo.conf"));
    }
    QTemporaryDir dir;
    Platform::UserDefaults store{dir.filePath("Quillo.conf")};
};

TEST_F(SettingBindingTest, FieldShowsTheValueAndWritesEditsThrough) {
    QLineEdit field;
    SettingBinding::bind(&field, "languages", {{SettingBinding::nullPlaceholderOption, "eng"}}, &store);
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(field.placeholderText(), "eng");

    field.setText("eng+deu");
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
    EXPECT_TRUE(store.persistentDomain().isEmpty());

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
    spin.setValue(0);
    EXPECT_EQ(store.integerValue("OCREngine"), 1);

    QWidget plain;
    EXPECT_EQ(SettingBinding::bind(&plain, "debug", {}, &store), nullptr);
}

TEST_F(SettingBindingTest, PopUpsStoreTheChosenItemsData) {
    QComboBox modes;
    modes.addItem("Original");
    modes.addItem("Strong Compression", "strong");
    modes.addItem("Medium Compression", "medium");
    modes.setCurrentIndex(1);
    SettingBinding::bind(&modes, "SqueezeMode", {}, &store);
    EXPECT_EQ(modes.currentIndex(), 1) << "absent: no selection is made";

    store.setString("medium", "SqueezeMode");
    EXPECT_EQ(modes.currentIndex(), 2);
    store.setString("gone", "SqueezeMode");
    EXPECT_EQ(modes.currentIndex(), 0) << "an id no item has selects the item without one";

    emit modes.activated(1);
    EXPECT_EQ(reopen()->stringValue("SqueezeMode"), QString("strong"));
    emit modes.activated(0);
    EXPECT_FALSE(store.contains("SqueezeMode")) << "the item without data stores no value";
}

}  // namespace
