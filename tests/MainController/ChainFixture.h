#pragma once

#include "MainController/MainViewController.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/PumpEvents.h"

#include <gtest/gtest.h>

#include <memory>

// A window's controller chain over an empty document, not shown; the tasks it queued end
// before it goes.
class ChainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        manager = std::make_shared<SmartPDFDocumentManager>();
        controller = std::make_unique<MainViewController>(manager);
    }
    void TearDown() override {
        controller->waitUntilAllTasksAreFinished();
        controller.reset();
        fixtures::drainEvents();
    }
    // Serves the main thread until the queue is empty.
    bool finish() {
        return fixtures::pumpEventsUntil(
            [&] { return controller->tasks().operationCount() == 0; }, 60000);
    }

    std::shared_ptr<SmartPDFDocumentManager> manager;
    std::unique_ptr<MainViewController> controller;
};
