/*
 * Runs SpeechSynthesizer against an output that counts opens, samples, flushes and closes, so the
 * tests need no audio device. A test starts a speech, then waits for its end or stops it, and
 * afterwards reads the counters to tell the two endings apart. The table at the end checks the
 * choice of voice language, which needs no synthesizer object.
 */
#include "Kit/Speech/SpeechSynthesizer.h"
#include "support/CountingSpeechOutput.h"
#include "support/LogCapture.h"
#include "support/PumpEvents.h"

#include <chrono>

#include <gtest/gtest.h>

using fixtures::CountingSpeechOutput;
using namespace std::chrono_literals;

namespace {

// Twenty copies of 90 characters give 1800 characters, so a stop made after the first samples
// arrives long before the text would end by itself.
const QString kLongText = QStringLiteral(
                              "This text goes on for a while, sentence after sentence, so that "
                              "there is time to stop it. ")
                              .repeated(20);

// The synthesizer takes ownership of the output, so the test can't ask the output itself. Both
// share the counts instead, which also stay readable after the output is closed.
std::unique_ptr<SpeechSynthesizer> synthesizer(
    const std::shared_ptr<CountingSpeechOutput::Counts>& counts,
    std::chrono::microseconds pause = 0us, bool opens = true) {
    return std::make_unique<SpeechSynthesizer>(
        std::make_unique<CountingSpeechOutput>(counts, pause, opens), QStringLiteral("en"));
}

TEST(SpeechSynthesizerTest, SpeaksTheTextIntoTheOutputOffTheCallersThread) {
    auto counts = std::make_shared<CountingSpeechOutput::Counts>();
    auto speech = synthesizer(counts);
    ASSERT_TRUE(speech->startSpeakingString(QStringLiteral("one two three")));
    EXPECT_TRUE(speech->isSpeaking()) << "start returns while the speech goes on";
    speech->waitUntilDone();
    EXPECT_FALSE(speech->isSpeaking());
    // Three words at 22 kHz are well over a tenth of a second of sound.
    EXPECT_GT(counts->samples.load(), 2000);
    EXPECT_EQ(counts->opened.load(), 1);
    EXPECT_EQ(counts->closed.load(), 1);
    // A speech that runs to its natural end is closed without a flush. The stop test below expects
    // one flush, so this counter separates the two endings.
    EXPECT_EQ(counts->flushed.load(), 0);
}

TEST(SpeechSynthesizerTest, StopEndsTheSamplesAtOnce) {
    auto counts = std::make_shared<CountingSpeechOutput::Counts>();
    auto speech = synthesizer(counts, 5ms);
    ASSERT_TRUE(speech->startSpeakingString(kLongText));
    // Without this wait the stop could come before any sound was written, and the checks below
    // would say nothing about interrupting a running speech.
    ASSERT_TRUE(fixtures::pumpEventsUntil([&] { return counts->samples.load() > 0; }));
    const auto before = std::chrono::steady_clock::now();
    speech->stopSpeaking();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_FALSE(speech->isSpeaking());
    const long stoppedAt = counts->samples.load();
    // The count was taken after stopSpeaking returned. The pause gives a thread that is still
    // writing time to show itself as a higher count.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(counts->samples.load(), stoppedAt) << "no samples after the stop";
    EXPECT_EQ(counts->flushed.load(), 1);
    EXPECT_EQ(counts->closed.load(), 1);

    // The next start speaks again from the beginning.
    ASSERT_TRUE(speech->startSpeakingString(QStringLiteral("again")));
    speech->waitUntilDone();
    // The counters add up over both speeches, so the second one is measured against stoppedAt and
    // not against zero.
    EXPECT_GT(counts->samples.load(), stoppedAt);
}

TEST(SpeechSynthesizerTest, NothingToSayStartsNothing) {
    auto counts = std::make_shared<CountingSpeechOutput::Counts>();
    auto speech = synthesizer(counts);
    EXPECT_FALSE(speech->startSpeakingString(QString()));
    // Text of nothing but white space counts as empty: the start is refused before the output is
    // opened.
    EXPECT_FALSE(speech->startSpeakingString(QStringLiteral(" \n ")));
    EXPECT_FALSE(speech->isSpeaking());
    EXPECT_EQ(counts->opened.load(), 0);
}

TEST(SpeechSynthesizerTest, MissingAudioDeviceLogsAWarning) {
    fixtures::LogCapture log;
    auto counts = std::make_shared<CountingSpeechOutput::Counts>();
    auto speech = synthesizer(counts, 0us, /*opens=*/false);
    speech->startSpeakingString(QStringLiteral("one two three"));
    // The wait must also return when the output never opened, otherwise this test would hang here.
    speech->waitUntilDone();
    EXPECT_FALSE(speech->isSpeaking());
    EXPECT_EQ(counts->samples.load(), 0);
    EXPECT_TRUE(log.has(VyrLogLevelWarning, "No audio output for speech: no device in this test"));
}

struct VoiceCase {
    QStringList desktop;
    const char* voice;
};

class SpeechVoiceTest : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(SpeechVoiceTest, DesktopLanguageWithAVoiceElseEnglish) {
    EXPECT_EQ(SpeechSynthesizer::voiceLanguageFor(GetParam().desktop), GetParam().voice);
}

// The desktop languages are tried in order, and a region without a voice falls back to its bare
// language: "tlh" has none, so "de-AT" is next and gives "de". "pt_BR" shows that case and
// underscore are evened out to "pt-br". If nothing matches, or the list is empty, the answer is
// "en".
INSTANTIATE_TEST_SUITE_P(Languages, SpeechVoiceTest,
                         ::testing::Values(VoiceCase{{"de-DE"}, "de"},
                                           VoiceCase{{"en-US", "en"}, "en-us"},
                                           VoiceCase{{"pt_BR"}, "pt-br"},
                                           VoiceCase{{"tlh", "de-AT"}, "de"},
                                           VoiceCase{{"tlh"}, "en"}, VoiceCase{{}, "en"}));

}  // namespace
