/*
 * Checks that speech is shared by all windows: one synthesizer speaks for one document at a time,
 * and the speak command in any window stops it if it is running. SetUp installs the synthesizer
 * and then builds three controllers over separate documents. The tests press and close them, and
 * compare speakingDocumentID with the manager's id to see whose text is being read.
 */
#include "Kit/Speech/SpeechSynthesizer.h"
#include "MainController/MainViewController.h"
#include "SmartPDF/SmartPDFDocument.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "support/CountingSpeechOutput.h"
#include "support/PdfBuilder.h"
#include "support/PumpEvents.h"

#include <gtest/gtest.h>

using fixtures::CountingSpeechOutput;
using fixtures::drainEvents;

namespace {

// Three windows' controllers over documents with text, one synthesizer for them all that
// speaks into a counting output at a device's pace.
class SpeakViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The output is handed over to the synthesizer, so the test keeps its own share of the
        // counters to watch the sound from outside.
        counts = std::make_shared<CountingSpeechOutput::Counts>();
        SpeechSynthesizer::setShared(std::make_unique<SpeechSynthesizer>(
            std::make_unique<CountingSpeechOutput>(counts), QStringLiteral("en")));
        for (auto* controller : {&a, &b, &c}) *controller = window();
    }
    void TearDown() override {
        // Closing a speaking window stops its speech, so the controllers go while the shared
        // synthesizer is still there.
        a.reset();
        b.reset();
        c.reset();
        SpeechSynthesizer::setShared(nullptr);
    }
    std::unique_ptr<MainViewController> window() {
        auto manager = std::make_shared<SmartPDFDocumentManager>();
        // Ten pages of text keep the speech going long enough for the tests to interrupt it.
        std::vector<std::string> pages(10, "A sentence that takes its time to be read aloud.");
        manager->insertDocument(SmartPDFDocument::initWithData(fixtures::textPdf(pages)));
        drainEvents();
        return std::make_unique<MainViewController>(manager);
    }
    static bool speaking() { return SpeechSynthesizer::shared().isSpeaking(); }
    static QString speakingID() { return SpeakViewController::speakingDocumentID(); }

    std::shared_ptr<CountingSpeechOutput::Counts> counts;
    std::unique_ptr<MainViewController> a, b, c;
};

TEST_F(SpeakViewControllerTest, AnyWindowStopsTheSpeechAndTheNextPressStartsItsOwn) {
    a->doSpeak();
    EXPECT_TRUE(speaking());
    EXPECT_EQ(speakingID(), a->manager()->id());
    // isSpeaking is already true before any sound is made. Waiting for the first samples makes the
    // next press interrupt speech that is really being played.
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return counts->samples.load() > 0; }));

    b->doSpeak();
    EXPECT_FALSE(speaking()) << "B stops A's speech";
    EXPECT_TRUE(speakingID().isEmpty());

    // Nothing is speaking now, so the same command that stopped A's speech starts B's.
    b->doSpeak();
    EXPECT_TRUE(speaking());
    EXPECT_EQ(speakingID(), b->manager()->id());
}

TEST_F(SpeakViewControllerTest, ClosingTheSpeakingWindowStopsItClosingAnotherDoesNot) {
    a->doSpeak();
    ASSERT_TRUE(speaking());
    // C never spoke, so its end must leave both the speech and the speaking id alone.
    c.reset();
    EXPECT_TRUE(speaking()) << "closing C leaves A's speech";
    EXPECT_EQ(speakingID(), a->manager()->id());
    a.reset();
    EXPECT_FALSE(speaking());
    EXPECT_TRUE(speakingID().isEmpty());
}

TEST_F(SpeakViewControllerTest, DocumentWithoutTextSpeaksNothing) {
    // This manager has no document at all, so there is nothing to read and no id is set.
    auto empty = std::make_unique<MainViewController>(std::make_shared<SmartPDFDocumentManager>());
    empty->doSpeak();
    EXPECT_FALSE(speaking());
    EXPECT_TRUE(speakingID().isEmpty());
}

}  // namespace
