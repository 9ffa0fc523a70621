#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SmartPDFPage;

// Told by a document manager about its changes. The manager holds its delegate weakly: a
// delegate that goes away is no longer called, and its going away waits for a call that runs
// on another thread to end.
//
// A delegate whose calls use its own members calls endManagerCalls() first thing in its
// destructor; the base destructor calls it as well, but only after those members are gone.
// A call must not wait for the main thread: the delegate may be going away there.
class SmartPDFDocumentManagerDelegate {
public:
    SmartPDFDocumentManagerDelegate();
    virtual ~SmartPDFDocumentManagerDelegate();
    SmartPDFDocumentManagerDelegate(const SmartPDFDocumentManagerDelegate&) = delete;
    SmartPDFDocumentManagerDelegate& operator=(const SmartPDFDocumentManagerDelegate&) = delete;

    // After every reported change, just before "SmartPDFDocumentContentChanged" is posted;
    // on the main thread.
    virtual void documentDidChange() = 0;
    // With each page the page builder made from a record, before it enters the document; on
    // the thread that built it.
    virtual void didBuildPage(const std::shared_ptr<SmartPDFPage>& page) = 0;

    // The managers' end of the link: the delegate while it is there, and the threads in a call.
    struct Handle {
        std::mutex mutex;
        std::condition_variable callEnded;
        SmartPDFDocumentManagerDelegate* delegate = nullptr;
        std::vector<std::thread::id> callers;  // one entry per call in progress
    };

    // The delegate, kept from going away while the Ref lives; empty once it has gone. Calls of
    // several threads run side by side.
    class Ref {
    public:
        Ref() = default;
        explicit Ref(std::shared_ptr<Handle> handle);
        ~Ref();
        Ref(Ref&& other) noexcept;
        Ref& operator=(Ref&&) = delete;

        SmartPDFDocumentManagerDelegate* get() const { return m_delegate; }
        SmartPDFDocumentManagerDelegate* operator->() const { return m_delegate; }
        explicit operator bool() const { return m_delegate != nullptr; }
        friend bool operator==(const Ref& ref, const SmartPDFDocumentManagerDelegate* delegate) {
            return ref.m_delegate == delegate;
        }

    private:
        std::shared_ptr<Handle> m_handle;
        SmartPDFDocumentManagerDelegate* m_delegate = nullptr;
    };

    // Expires with the delegate.
    std::weak_ptr<Handle> weakHandle() const { return m_handle; }

protected:
    // Waits for the calls running on other threads to end and lets no call in after them; a
    // call on this thread (one that ends its own delegate) is not waited for.
    void endManagerCalls();

private:
    std::shared_ptr<Handle> m_handle;
};
