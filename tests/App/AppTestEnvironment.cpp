#include "Kit/VyrLog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The application's tests log into a folder of the run, never the user's state folder.
class AppTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(home_->isValid());
        VyrLog::sharedObject().setLogDirectory(home_->filePath("log"));
    }
    void TearDown() override {
        VyrLog::sharedObject().flush();
        home_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new AppTestEnvironment);

}  // namespace
