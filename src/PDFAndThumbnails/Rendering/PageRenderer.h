#pragma once

#include "Platform/MuDocument.h"
#include "Platform/PDFPage.h"
#include "Platform/PDFRendering.h"

#include <QObject>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>
#include <vector>

// Renders pages for one client (a PDF view, the thumbnail list) on the process's rendering
// threads, never on the main thread. The client says what it wants, first things first, each
// time its view moves; what it no longer wants is dropped from the queue, or stopped when it
// is being drawn. Each finished rendering comes back on the main thread as `rendered`.
//
// The rendering threads are shared by every client and live as long as the application
// object: MuPDF keeps per thread what it has parsed of each document. A client's requests go
// before those of clients that moved on less recently, in the order the client gave them.
// Pages come back to the main thread with their results; the threads never let go of the
// last hold of a page, so that documents are taken apart where they are changed.
class PageRenderer : public QObject {
    Q_OBJECT
public:
    struct Request {
        std::shared_ptr<const Platform::PDFPage> page;
        Platform::PDFDisplayBox box = Platform::PDFDisplayBox::CropBox;
        double scale = 1;  // pixels per point
        QRect clip;        // part of the whole bitmap; null for all of it
        bool links = false;  // also read the page's links
        // Given to the image, so that it paints at its size in logical pixels without a
        // copy being made on the main thread.
        double devicePixelRatio = 1;

        bool operator==(const Request& other) const {
            return page == other.page && box == other.box && scale == other.scale &&
                   clip == other.clip;
        }
    };
    struct Result {
        Request request;
        Platform::PDFRendering rendering;
        std::optional<std::vector<Platform::MuLink>> links;
    };

    explicit PageRenderer(QObject* parent = nullptr);
    ~PageRenderer() override;

    // The request for a page fitted into `size` logical pixels at `devicePixelRatio`: its
    // media box, as thumbnails show pages.
    static Request fitting(std::shared_ptr<const Platform::PDFPage> page, QSize size,
                           double devicePixelRatio);

    // Replaces what this client wants. Requests that are queued or being drawn already keep
    // going (with their new rank); the others of before are dropped or stopped.
    void setWanted(std::vector<Request> requests);
    // Stops everything of this client.
    void cancelAll();
    // Requests queued or being drawn.
    int pendingCount() const;
    // Renderings finished since the client was made (cancelled ones not counted).
    int renderedCount() const { return m_rendered; }

    // How many rendering threads there are.
    static int threadCount();

signals:
    // Main thread. Cancelled renderings are not reported.
    void rendered(const PageRenderer::Result& result);
    // Main thread: the last pending request has finished.
    void idle();

public:
    // For the rendering threads: what they know of a client.
    struct Client;

protected:
    // Finished jobs arrive as events of their own.
    bool event(QEvent* event) override;

private:
    void deliverResult(Result result);
    std::shared_ptr<Client> m_client;
    int m_rendered = 0;
};
