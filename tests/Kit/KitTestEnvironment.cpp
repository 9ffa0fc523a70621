#include "KitTestEnvironment.h"

#include "Kit/VyrLog.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QTemporaryDir* home = nullptr;

// Nothing of the kit's tests lands in the user's home: the log and the settings live in a
// temporary folder for the whole run.
class KitTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home = new QTemporaryDir();
        ASSERT_TRUE(home->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home->path() + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home->path() + "/config");
        VyrLog::sharedObject().setLogDirectory(home->path() + "/log");
    }
    void TearDown() override {
        VyrLog::sharedObject().flush();
        delete home;
        home = nullptr;
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new KitTestEnvironment);

}  // namespace

QString kitTestHome() {
    return home ? home->path() : QString();
}
