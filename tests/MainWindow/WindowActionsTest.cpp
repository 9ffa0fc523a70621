#include "MainController/MainViewController.h"
#include "MainWindow/WindowActions.h"

#include <QKeySequence>
#include <QMap>
#include <QMetaMethod>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QByteArray signatureOf(const WindowAction& row) {
    const QByteArray name(row.name);
    if (row.submenu) return name + "(QMenu*)";
    if (row.data) return name + "(QAction*)";
    return name + "()";
}

// Every command of the content controller is a slot of it, with the argument its row calls.
TEST(WindowActionsTest, ContentRowsNameSlotsOfTheContentController) {
    const QMetaObject& meta = MainViewController::staticMetaObject;
    for (const WindowAction& row : windowActions()) {
        if (row.receiver != ActionReceiver::Content) continue;
        SCOPED_TRACE(row.name);
        const int index = meta.indexOfMethod(signatureOf(row).constData());
        ASSERT_GE(index, 0) << signatureOf(row).constData();
        EXPECT_EQ(meta.method(index).methodType(), QMetaMethod::Slot);
    }
}

// A name stands for one command: only rows that tell themselves apart by their data share it.
TEST(WindowActionsTest, NamesAreUniqueUnlessTheDataTellsTheRowsApart) {
    QSet<QString> plain;
    QSet<QPair<QString, int>> withData;
    for (const WindowAction& row : windowActions()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.text && *row.text);
        if (row.data) {
            EXPECT_FALSE(withData.contains({row.name, *row.data}));
            withData.insert({row.name, *row.data});
        } else {
            EXPECT_FALSE(plain.contains(row.name));
            plain.insert(row.name);
        }
    }
}

// Commands added side by side must not take each other's keys.
TEST(WindowActionsTest, NoTwoCommandsShareAShortcut) {
    QMap<QKeySequence, QString> taken;
    for (const WindowAction& row : windowActions()) {
        QList<QKeySequence> keys;
        if (row.standardKey != QKeySequence::UnknownKey) keys = QKeySequence::keyBindings(row.standardKey);
        if (row.shortcut) keys << QKeySequence::fromString(row.shortcut, QKeySequence::PortableText);
        for (const QKeySequence& key : keys) {
            if (key.isEmpty()) continue;
            const QString name = QString::fromLatin1(row.name);
            EXPECT_TRUE(!taken.contains(key) || taken[key] == name)
                << key.toString().toStdString() << ": " << taken[key].toStdString() << " and "
                << row.name;
            taken.insert(key, name);
        }
    }
}

}  // namespace
