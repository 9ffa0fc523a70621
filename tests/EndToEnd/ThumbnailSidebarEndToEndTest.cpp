#include "support/EndToEndTest.h"
#include "support/PdfBuilder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using fixtures::toolOutput;

// Sizes of the sidebar's rows, in pixels of the window.
constexpr int kRowHeight = 176;
constexpr int kImageTop = 8;
constexpr int kOverlayCentre = 123;  // of the overlay's buttons, from the row's top
constexpr int kButtonSpacing = 30;   // between the centres of neighbouring buttons

// The text of each page of a PDF file, as pdftotext reads it.
QStringList pageTexts(const QString& file) {
    QStringList texts;
    int exitCode = -1;
    const int count = toolOutput("qpdf", {"--show-npages", file}, &exitCode).trimmed().toInt();
    if (exitCode != 0) return texts;
    for (int page = 1; page <= count; ++page)
        texts << toolOutput("pdftotext",
                            {"-f", QString::number(page), "-l", QString::number(page), file, "-"})
                     .simplified();
    return texts;
}

// The rotation of each page, as pdfinfo reports it.
QList<int> pageRotations(const QString& file) {
    QList<int> rotations;
    const QString info = toolOutput("pdfinfo", {"-f", "1", "-l", "99", file});
    const QRegularExpression line(QStringLiteral("Page\\s+\\d+ rot:\\s+(\\d+)"));
    for (auto match = line.globalMatch(info); match.hasNext();) rotations << match.next().captured(1).toInt();
    return rotations;
}

// The real quillo program on a private X display with a window manager: the pages of a
// document reordered, turned and removed from the thumbnail sidebar with the real pointer,
// then saved.
class ThumbnailSidebarEndToEndTest : public fixtures::EndToEndTest {
protected:
    ThumbnailSidebarEndToEndTest() : EndToEndTest("thumbnail-sidebar") {}
    void SetUp() override {
        EndToEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(fixtures::textPdf({"page 1", "page 2", "page 3", "page 4"}));
    }

    // Starts the program with the file and waits for its window, then for the sidebar.
    void start() {
        ASSERT_TRUE(startProgram(quillo, QStringLiteral(QUILLO_PROGRAM), {file}, environment()));
        window = session->waitForWindow("^pages\\.pdf");
        ASSERT_FALSE(window.isEmpty()) << stderrText().toStdString();
        session->xdotool({"windowactivate", "--sync", window});
        ASSERT_TRUE(findSidebar()) << "no thumbnails seen; see " << shot("no-sidebar").toStdString();
    }
    // Saves the screen as build/screenshots/thumbnail-sidebar-<name>.png; answers the path.
    QString shot(const QString& name) const {
        const QString path = screenshotPath(name);
        session->screenshot(path);
        return path;
    }
    // Where the window's contents begin on the screen.
    QPoint windowOrigin() const {
        session->moveMouse(window, QPoint(0, 0));
        const QString where = session->xdotool({"getmouselocation"});
        const auto match = QRegularExpression(QStringLiteral("x:(\\d+) y:(\\d+)")).match(where);
        return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt()) : QPoint();
    }
    // Finds the first thumbnail on the screen: the sidebar is the white column at the
    // window's left; the thumbnail is framed in grey in it.
    bool findSidebar() {
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            const QPoint origin = windowOrigin();
            const QImage screen(shot("opened"));
            const auto white = [&](int x, int y) {
                const QPoint p = origin + QPoint(x, y);
                return screen.valid(p) && qGray(screen.pixel(p)) > 250;
            };
            const auto frame = [&](int x, int y) {
                const QPoint p = origin + QPoint(x, y);
                return screen.valid(p) && qGray(screen.pixel(p)) < 230;
            };
            // The list is the first run of white at the window's left edge, below the toolbar.
            int top = -1;
            for (int y = 0; y < 300 && top < 0; ++y) {
                bool run = true;
                for (int k = 0; k < 40 && run; ++k) run = white(10, y + k);
                if (run) top = y;
            }
            if (top >= 0) {
                // The first thumbnail's frame, left and right, below the page's text.
                const int y = top + kImageTop + 60;
                int left = 0;
                while (left < 180 && !frame(left, y)) ++left;
                int right = left + 2;
                while (right < 180 && !frame(right, y)) ++right;
                if (right < 180 && right - left > 40) {
                    listTop = top;
                    cellCentre = (left + right) / 2;
                    return true;
                }
            }
            QThread::msleep(200);
        }
        return false;
    }
    // A point of a row of the sidebar, in the window: `dy` below the row's top.
    QPoint rowPoint(int row, int dy, int dx = 0) const {
        return QPoint(cellCentre + dx, listTop + row * kRowHeight + dy);
    }
    // A real drag: press, move in small steps, rest, release.
    void drag(const QPoint& from, const QPoint& to) {
        session->moveMouse(window, from);
        session->xdotool({"mousedown", "1"});
        const int steps = 24;
        for (int i = 1; i <= steps; ++i) {
            session->moveMouse(window, from + (to - from) * i / steps);
            QThread::msleep(30);
        }
        QThread::msleep(300);
        shot("dragging");
        session->xdotool({"mouseup", "1"});
    }
    // Rests the pointer on a thumbnail until its overlay shows, then clicks one of its
    // buttons: -1 rotate left, 0 remove, 1 rotate right.
    void pressOverlayButton(int row, int button, const QString& name) {
        session->moveMouse(window, rowPoint(row, 40));
        QThread::msleep(1300);
        shot(name);
        session->click(window, rowPoint(row, kOverlayCentre, button * kButtonSpacing));
        QThread::msleep(300);
    }
    QString file = home.filePath("pages.pdf");
    QString window;
    int listTop = 0;
    int cellCentre = 0;
};

// The first thumbnail dragged between the third and the fourth: after Save, the file's pages
// are in the new order.
TEST_F(ThumbnailSidebarEndToEndTest, DraggingAThumbnailReordersTheSavedPages) {
    start();
    drag(rowPoint(0, 70), rowPoint(3, 10));
    ASSERT_FALSE(session->waitForWindow("^pages\\.pdf\\*", 5000).isEmpty())
        << "the drop did not change the document; see " << shot("dropped").toStdString();
    shot("dropped");
    session->keys(window, {"ctrl+s"});
    const QStringList expected = {"page 2", "page 3", "page 1", "page 4"};
    EXPECT_TRUE(waitUntil([&] { return pageTexts(file) == expected; }, 15000, 200))
        << pageTexts(file).join(", ").toStdString();
    int exitCode = -1;
    toolOutput("qpdf", {"--check", file}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    shot("reordered-saved");
}

// The overlay's buttons turn a page and remove another; both reach the saved file.
TEST_F(ThumbnailSidebarEndToEndTest, OverlayButtonsTurnAndRemovePages) {
    start();
    pressOverlayButton(1, 1, "overlay");
    ASSERT_FALSE(session->waitForWindow("^pages\\.pdf\\*", 5000).isEmpty())
        << "rotate right changed nothing; see " << shot("rotated").toStdString();
    shot("rotated");
    pressOverlayButton(0, 0, "overlay-remove");
    session->keys(window, {"ctrl+s"});
    EXPECT_TRUE(waitUntil([&] { return pageTexts(file).size() == 3; }, 15000, 200))
        << pageTexts(file).join(", ").toStdString() << "; see " << shot("removed").toStdString();
    EXPECT_EQ(pageTexts(file), (QStringList{"page 2", "page 3", "page 4"}));
    EXPECT_EQ(pageRotations(file), (QList<int>{90, 0, 0}));
    shot("turned-and-removed");
}

}  // namespace
