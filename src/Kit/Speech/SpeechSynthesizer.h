#pragma once

#include "Kit/Speech/SpeechOutput.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// Reads text aloud with espeak-ng. A speech runs on a thread of its own: starting returns at
// once, stopping returns once the speech has stopped. The process has one synthesizer that
// every window speaks with (shared()); start, stop and the is-speaking query belong to the
// main thread.
//
// espeak-ng synthesises in its synchronous mode and hands its samples to the output, so that
// stopping takes effect within one buffer of sound.
class SpeechSynthesizer {
public:
    // The process's synthesizer, made on first use: the sound device and the desktop's voice.
    static SpeechSynthesizer& shared();
    // Puts another one in its place (tests); none makes the next shared() a new default one.
    static void setShared(std::unique_ptr<SpeechSynthesizer> synthesizer);

    // Without an output, the sound device. An empty language takes defaultVoiceLanguage().
    explicit SpeechSynthesizer(std::unique_ptr<SpeechOutput> output = nullptr,
                               const QString& language = {});
    ~SpeechSynthesizer();
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

    // Stops any speech of this synthesizer, then starts speaking the text. False, and nothing
    // started, for an empty text or when espeak-ng cannot start.
    bool startSpeakingString(const QString& text);
    void stopSpeaking();
    // From the start until the speech ends by itself, fails or is stopped.
    bool isSpeaking() const { return speaking_.load(); }
    // Waits until the current speech ends by itself (tests).
    void waitUntilDone();

    // The espeak-ng language of the voice, "en" when the language has none.
    QString language() const { return language_; }
    // The first of the desktop's languages (most preferred first, "de-DE" or "de") that
    // espeak-ng has a voice for, as espeak-ng names it ("de", "en-us"); "en" when none has.
    static QString voiceLanguageFor(const QStringList& uiLanguages);
    static QString defaultVoiceLanguage();

private:
    void speak(const QByteArray& utf8);

    std::unique_ptr<SpeechOutput> output_;
    QString language_;
    std::thread worker_;
    std::atomic<bool> speaking_{false};
    std::atomic<bool> stop_{false};
};
