/*
 * Provides the fixture for tests that edit a document through its manager. The constructor
 * connects the undo manager, the delegate and two notification observers; a test then fills the
 * manager, acts on it, and reads the counters, the captured output and the page lists. Filling
 * clears the undo stack and most counters, so later checks see just the test's own action.
 */
#pragma once

#include "Platform/Image.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UndoManager.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFDocumentManagerDelegate.h"
#include "SmartPDF/SmartPDFOutput.h"
#include "SmartPDF/SmartPDFPage.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Counts the delegate's calls.
class CountingDelegate : public SmartPDFDocumentManagerDelegate {
public:
    void documentDidChange() override { ++changes; }
    void didBuildPage(const std::shared_ptr<SmartPDFPage>&) override { ++built; }
    int changes = 0;
    int built = 0;
};

// A manager with an undo manager and a delegate, the lines it writes and the notifications it
// posts.
class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() {
        manager.setUndoManager(&undo);
        manager.setDelegate(&delegate);
        auto& center = Platform::NotificationCenter::defaultCenter();
        m_observers.push_back(center.addObserver(
            SmartPDFDocumentContentChanged, nullptr, [this](const Platform::Notification& n) {
                // The notification center is shared, so posts about other documents are ignored.
                // The manager's document is looked up at each post, not remembered from
                // construction.
                if (n.object == manager.pdfDoc().get()) ++contentChanged;
            }));
        m_observers.push_back(center.addObserver(
            SmartPDFDocumentBytesChanged, nullptr, [this](const Platform::Notification& n) {
                if (n.object == manager.pdfDoc().get()) ++bytesChanged;
            }));
    }
    ~ManagerTest() override {
        // The observers capture this, so they must be gone before the fixture is.
        for (auto id : m_observers) Platform::NotificationCenter::defaultCenter().removeObserver(id);
        manager.setUndoManager(nullptr);
    }

    static std::shared_ptr<SmartPDFDocument> document(const std::vector<std::string>& texts) {
        return SmartPDFDocument::initWithData(fixtures::textPdf(texts));
    }
    // Fills the manager with pages of the given texts and forgets what that wrote and posted.
    void fill(const std::vector<std::string>& texts) {
        manager.insertDocument(document(texts));
        undo.removeAllActions();
        reset();
    }
    // Leaves delegate.built as it is: that counter runs from the start of the test.
    void reset() {
        output.clear();
        contentChanged = bytesChanged = 0;
        delegate.changes = 0;
    }
    std::vector<QString> ids() const {
        std::vector<QString> result;
        for (const auto& meta : manager.pagesMeta()) result.push_back(meta.id());
        return result;
    }
    // The pointers serve to compare identity and own nothing; they show whether the same page
    // objects are still in place.
    std::vector<SmartPDFPage*> pages() const {
        std::vector<SmartPDFPage*> result;
        auto doc = manager.pdfDoc();
        for (int i = 0; i < doc->pageCount(); ++i) result.push_back(doc->page(i).get());
        return result;
    }
    int count() const { return manager.pdfDoc()->pageCount(); }

    // Members are destroyed in reverse order, so the capture, the undo manager and the delegate,
    // declared before the manager, outlive it.
    SmartPDFOutput::Capture output;
    Platform::UndoManager undo;
    CountingDelegate delegate;
    SmartPDFDocumentManager manager;
    int contentChanged = 0;
    int bytesChanged = 0;

private:
    std::vector<Platform::NotificationCenter::ObserverId> m_observers;
};
