#include <gtest/gtest.h>

#include <QThread>
#include <memory>

#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFSqueezeModes.h"
#include "support/EndToEndTest.h"
#include "support/FakeTools.h"

namespace {

using fixtures::fileBytes;

// The real quillo on a private X display with a window manager: the preferences opened from
// the document window's menu and used with the mouse and the keyboard, checked in the
// settings file the program writes. A fake "xdg-open" stands in for the browser.
class PreferencesEndToEndTest : public fixtures::EndToEndTest {
protected:
    PreferencesEndToEndTest() : EndToEndTest("preferences-e2e") {}

    void start() {
        QProcessEnvironment env = environment();
        env.insert("LANGUAGE", "en");
        ASSERT_TRUE(addFakeOpener(env));
        ASSERT_TRUE(startProgram(quillo, QStringLiteral(QUILLO_PROGRAM), {}, env));
    }
    // The settings as the program left them in its file.
    std::unique_ptr<Platform::UserDefaults> settings() const {
        return std::make_unique<Platform::UserDefaults>(home.filePath("config/Quillo/Quillo.conf"));
    }
    // Selects a tab by its button in the row at the top, and waits for the window to follow.
    QString selectTab(const QString& window, int x, const QString& title) {
        session->click(window, QPoint(x, 34));
        const QString found = session->waitForWindow("^" + title + "$", 5000);
        QThread::msleep(600);  // the resize to the tab's size
        return found;
    }
};

TEST_F(PreferencesEndToEndTest, OpenedFromTheMenuTheyEditLanguagesAndCompressionModes) {
    start();
    const QString document = session->waitForWindow("^Untitled");
    ASSERT_FALSE(document.isEmpty()) << stderrText().toStdString();
    session->keys(document, {"ctrl+comma"});
    const QString window = session->waitForWindow("^General$");
    ASSERT_FALSE(window.isEmpty()) << "Preferences... did not open the window";
    EXPECT_TRUE(session->screenshot(screenshotPath("general")));

    // The recognition's languages: the second one of the list (German) checked by keyboard.
    ASSERT_FALSE(selectTab(window, 131, "Text Recognition").isEmpty());
    EXPECT_TRUE(session->screenshot(screenshotPath("text-recognition")));
    session->click(window, QPoint(260, 300));
    session->keys(window, {"Home", "Down", "space"});
    EXPECT_TRUE(waitUntil([&] {
        return settings()->stringValue("languages") == QString("eng+deu");
    })) << "languages: "
        << settings()->stringForKey("languages").toStdString();

    // The compression modes: one added, the default chosen, help asked for.
    ASSERT_FALSE(selectTab(window, 224, "Squeeze").isEmpty());
    const QSize size = session->windowSize(window);
    session->click(window, QPoint(49, size.height() - 57));  // Add
    EXPECT_TRUE(waitUntil([&] {
        const auto modes =
            squeezeModesFromJsonData(settings()->dataForKey("SqueezeModeDefinitions"));
        return modes && modes->size() == 4 && modes->back()->title() == "Unnamed";
    })) << "no mode added; see "
        << screenshotPath("squeeze").toStdString();
    session->click(window, QPoint(310, size.height() - 21));  // the default mode's pop-up
    QThread::msleep(300);
    session->keys(window, {"Down", "Down", "Return"});
    EXPECT_TRUE(waitUntil([&] {
        return settings()->stringValue("SqueezeMode") == QString("medium");
    })) << "SqueezeMode: "
        << settings()->stringForKey("SqueezeMode").toStdString();
    session->click(window, QPoint(size.width() - 24, size.height() - 21));  // ?
    EXPECT_TRUE(waitUntil([&] { return fileBytes(openedFile()).contains("kw=squeeze#squeeze"); }));
    EXPECT_TRUE(session->screenshot(screenshotPath("squeeze")));
    EXPECT_TRUE(fileBytes(home.filePath("stdout.txt")).contains("updateModes\n"));

    // A second Preferences... shows the same window at the tab last used.
    session->keys(document, {"ctrl+comma"});
    EXPECT_EQ(session->waitForWindow("^Squeeze$", 5000), window);

    // The document window's engine label names the languages chosen; its button, at the
    // right end of the status row, opens the same window at the text recognition.
    const QSize documentSize = session->windowSize(document);
    session->click(document, QPoint(documentSize.width() - 49, documentSize.height() - 15));
    EXPECT_EQ(session->waitForWindow("^Text Recognition$", 5000), window);
    EXPECT_TRUE(session->screenshot(screenshotPath("from-the-engine-label")));
}

}  // namespace
