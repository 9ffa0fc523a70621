#include "Kit/VyrLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The log of these tests lives in a folder of the run, and a previous run's log is there, as
// it is on a machine that ran Quillo before.
class CommonTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(home_->isValid());
        const QString logs = home_->path() + "/log";
        QDir().mkpath(logs);
        QFile previous(logs + "/app.log");
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("a line of the previous run\n");
        previous.close();
        VyrLog::sharedObject().setLogDirectory(logs);
        VYR_LOG_INFO("Common tests start");
    }
    void TearDown() override {
        VyrLog::sharedObject().flush();
        home_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new CommonTestEnvironment);

}  // namespace
