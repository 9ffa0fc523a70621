#include "PDFAndThumbnails/Rendering/PageRenderer.h"
#include "ViewFixtures.h"
#include "support/PumpEvents.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

// A rendering finished on its thread but not yet handed to the main thread is not drawn a
// second time when the client asks for it again meanwhile (its view moved, say).
TEST(PageRendererDelivery, ARequestAskedAgainWhileOnItsWayIsDrawnOnce) {
    const auto document = fixtures::squaresDocument({QSizeF(200, 200)});
    PageRenderer renderer;
    int rendered = 0;
    QObject::connect(&renderer, &PageRenderer::rendered, [&](const PageRenderer::Result&) { ++rendered; });
    const PageRenderer::Request request = PageRenderer::fitting(document->pageAtIndex(0), QSize(100, 100), 1);

    renderer.setWanted({request});
    QThread::msleep(500);  // drawn by now, its result waits for the main thread's events
    renderer.setWanted({request});
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return renderer.pendingCount() == 0; }));
    fixtures::pumpEventsUntil([] { return false; }, 100);
    EXPECT_EQ(rendered, 1);
    EXPECT_EQ(renderer.renderedCount(), 1);
}

}  // namespace
