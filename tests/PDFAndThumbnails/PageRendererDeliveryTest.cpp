#include "PDFAndThumbnails/Rendering/PageRenderer.h"
#include "ViewFixtures.h"
#include "support/PdfBuilder.h"
#include "support/PumpEvents.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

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

// A page that takes a while to draw: many small squares.
QByteArray slowPdf() {
    std::string content = "0 0 1 rg\n";
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x)
            content += std::to_string(x * 2) + " " + std::to_string(y * 2) + " 1 1 re f\n";
    fixtures::PdfBuilder builder;
    builder.addPage(600, 800, content);
    return builder.bytes();
}

constexpr const char* kChild = "QUILLO_TEST_EXIT_WHILE_DRAWING";

// The process ends while a page is being drawn whose only holder is the rendering's job: the
// rendering threads stop with the application, and the page is not torn down on them after
// the libraries' own state is gone.
TEST(PageRendererDelivery, TheProcessEndsCleanlyWhileAPageIsBeingDrawn) {
    if (qEnvironmentVariableIsSet(kChild)) {
        auto* renderer = new PageRenderer;  // lives as long as the process
        // A document gone before: the PDF library keeps what it needs to tear one down.
        {
            auto gone = fixtures::squaresDocument({QSizeF(100, 100)});
            ASSERT_FALSE(gone->dataRepresentation().isEmpty());
        }
        auto slow = SmartPDFDocument::initWithData(slowPdf());
        ASSERT_TRUE(slow);
        ASSERT_FALSE(slow->dataRepresentation().isEmpty());
        PageRenderer::Request request;
        request.page = slow->pageAtIndex(0);
        request.scale = 4;
        renderer->setWanted({request});
        request.page.reset();
        slow.reset();
        QThread::msleep(100);
        ASSERT_GT(renderer->pendingCount(), 0) << "drawn too soon to show anything";
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChild, "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=PageRendererDelivery.TheProcessEndsCleanlyWhileAPageIsBeingDrawn"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.right(2000).toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.right(2000).toStdString();
}

}  // namespace
