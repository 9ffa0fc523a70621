/*
 * Runs a PageRenderer on its real threads: a test hands over the complete list of wanted requests,
 * pumps events until none is pending, then examines what the rendered signal delivered. Results
 * arrive through the main thread's event loop, so without pumping none would be seen.
 */
#include "PDFAndThumbnails/Rendering/PageRenderer.h"
#include "ViewFixtures.h"
#include "support/PumpEvents.h"

#include <QThread>

#include <gtest/gtest.h>

#include <set>

// Thumbnails ask for the media box fitted into a square at the screen's density.
TEST(PageRenderer, FittedRenderingsArriveOnTheMainThread) {
    auto document = fixtures::squaresDocument({QSizeF(300, 400), QSizeF(600, 200)});
    ASSERT_TRUE(document);
    PageRenderer renderer;
    std::vector<PageRenderer::Result> results;
    bool onMain = true;
    // Connected without a context object, the lambda runs in whichever thread emits, so the
    // current thread shows where delivery happens.
    QObject::connect(&renderer, &PageRenderer::rendered, [&](const PageRenderer::Result& r) {
        onMain = onMain && QThread::currentThread() == qApp->thread();
        results.push_back(r);
    });
    renderer.setWanted({PageRenderer::fitting(document->pageAtIndex(0), QSize(296, 296), 2),
                        PageRenderer::fitting(document->pageAtIndex(1), QSize(296, 296), 2)});
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return renderer.pendingCount() == 0; }));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(onMain);
    // A set, because the order in which the two drawings finish is not fixed.
    std::set<std::pair<int, int>> sizes;
    for (const auto& r : results) {
        EXPECT_EQ(r.rendering.outcome, Platform::PDFRenderOutcome::Drawn);
        EXPECT_EQ(r.rendering.image.devicePixelRatio(), 2);
        sizes.insert({r.rendering.image.width(), r.rendering.image.height()});
    }
    // The square is 296 * 2 = 592 pixels. A 300 by 400 page scales by 1.48 to 444 by 592; a 600 by
    // 200 page becomes 592 wide and 197.3 high, cut to 197.
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{444, 592}, {592, 197}}));
}

// What the client no longer wants is dropped: of many pages asked for and then given up for
// one, few are drawn, and that one is.
TEST(PageRenderer, RequestsNoLongerWantedAreDropped) {
    auto document = fixtures::squaresDocument(std::vector<QSizeF>(60, QSizeF(1200, 1600)));
    ASSERT_TRUE(document);
    PageRenderer renderer;
    std::set<const Platform::PDFPage*> drawn;
    QObject::connect(&renderer, &PageRenderer::rendered,
                     [&](const PageRenderer::Result& r) { drawn.insert(r.request.page.get()); });
    std::vector<PageRenderer::Request> all;
    for (int i = 0; i < 60; ++i) {
        PageRenderer::Request r;
        r.page = document->pageAtIndex(i);
        r.scale = 2;
        all.push_back(r);
    }
    const PageRenderer::Request last = all.back();
    renderer.setWanted(all);
    // The new list replaces the old one rather than adding to it.
    renderer.setWanted({last});
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return renderer.pendingCount() == 0; }));
    EXPECT_TRUE(drawn.contains(last.page.get()));
    // Each thread may already have a page in hand when the list changes; the one extra is the page
    // still wanted.
    EXPECT_LE(int(drawn.size()), PageRenderer::threadCount() + 1);
}
