#pragma once

#include <memory>

class SmartPDFPage;

// Told by a document manager about its changes. The manager holds its delegate weakly: a
// delegate that goes away is no longer called.
class SmartPDFDocumentManagerDelegate {
public:
    SmartPDFDocumentManagerDelegate() : m_handle(std::make_shared<Handle>(Handle{this})) {}
    virtual ~SmartPDFDocumentManagerDelegate() = default;
    SmartPDFDocumentManagerDelegate(const SmartPDFDocumentManagerDelegate&) = delete;
    SmartPDFDocumentManagerDelegate& operator=(const SmartPDFDocumentManagerDelegate&) = delete;

    // After every reported change, just before "SmartPDFDocumentContentChanged" is posted;
    // on the main thread.
    virtual void documentDidChange() = 0;
    // With each page the page builder made from a record, before it enters the document; on
    // the thread that built it.
    virtual void didBuildPage(const std::shared_ptr<SmartPDFPage>& page) = 0;

    struct Handle {
        SmartPDFDocumentManagerDelegate* delegate;
    };
    // Expires with the delegate.
    std::weak_ptr<Handle> weakHandle() const { return m_handle; }

private:
    std::shared_ptr<Handle> m_handle;
};
