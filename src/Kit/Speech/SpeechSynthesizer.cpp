/*
 * Turns text into sound with espeak-ng on a worker thread per speech. Starting launches speak(),
 * which takes the process-wide engine lock, opens the output and runs the synthesis; the engine
 * then hands each buffer to synthCallback, which passes it to the output. The atomics stop_ and
 * speaking_ link the two threads: the callback polls the first, and the worker clears the second
 * when it is done. The voice language is chosen from the languages the engine lists.
 */
#include "Kit/Speech/SpeechSynthesizer.h"

#include "Kit/Speech/SoundDeviceOutput.h"
#include "Kit/VyrLog.h"

#include <QLocale>

#include <algorithm>
#include <cstring>
#include <vector>

#include <espeak-ng/speak_lib.h>

namespace {

// espeak-ng is one engine per process with global state: one speech at a time, whichever
// synthesizer speaks.
std::mutex& engineMutex() {
    static std::mutex mutex;
    return mutex;
}

// What the engine's callback needs of the speech in progress (the speech's user data).
struct Speech {
    SpeechOutput* output;
    const std::atomic<bool>* stop;
    bool outputFailed = false;
};

// Returning 1 makes espeak-ng abandon the synthesis, 0 lets it go on. The engine also calls with
// null samples to mark the end, hence the check before writing.
int synthCallback(short* samples, int count, espeak_EVENT* events) {
    auto* speech = events ? static_cast<Speech*>(events->user_data) : nullptr;
    if (!speech) return 0;
    if (speech->stop->load()) return 1;
    if (samples && count > 0 && !speech->output->write(samples, size_t(count))) {
        speech->outputFailed = true;
        return 1;
    }
    // The write can block while the sound plays, so a stop may have arrived since the first check.
    return speech->stop->load() ? 1 : 0;
}

// The engine, set up on first use (from any thread): its sample rate (-1 when espeak-ng
// cannot start) and the languages it has voices for, lower case ("de", "en-us").
struct Engine {
    int sampleRate = -1;
    std::vector<QString> languages;
};

const Engine& engine() {
    // The initialisation of a local static runs once even when several threads arrive together, so
    // this needs no lock of its own.
    static const Engine started = [] {
        Engine e;
        // Buffers of 50 ms: a stop is heard within that time.
        e.sampleRate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (e.sampleRate <= 0) return e;
        espeak_SetSynthCallback(synthCallback);
        for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
            // Each language: a priority byte, the name, a zero byte; an empty name ends it.
            for (const char* entry = (*voice)->languages; entry && entry[0] && entry[1];) {
                // For the bytes 5, 'e', 'n', 0 the name is "en", and the next entry starts 1 + 2 +
                // 1 = 4 bytes on.
                const char* name = entry + 1;
                e.languages.push_back(QString::fromLatin1(name).toLower());
                entry = name + std::strlen(name) + 1;
            }
        }
        return e;
    }();
    return started;
}

std::unique_ptr<SpeechSynthesizer>& sharedHolder() {
    static std::unique_ptr<SpeechSynthesizer> synthesizer;
    return synthesizer;
}

}  // namespace

SpeechSynthesizer& SpeechSynthesizer::shared() {
    auto& holder = sharedHolder();
    if (!holder) holder = std::make_unique<SpeechSynthesizer>();
    return *holder;
}

// Replacing the holder destroys the previous synthesizer, which stops its speech and leaves
// references from earlier shared() calls dangling.
void SpeechSynthesizer::setShared(std::unique_ptr<SpeechSynthesizer> synthesizer) {
    sharedHolder() = std::move(synthesizer);
}

SpeechSynthesizer::SpeechSynthesizer(std::unique_ptr<SpeechOutput> output, const QString& language)
    : output_(output ? std::move(output) : std::make_unique<SoundDeviceOutput>()),
      language_(language.isEmpty() ? defaultVoiceLanguage() : language) {}

// The worker uses the members, so it must be joined before they go; destroying a joinable
// std::thread would also end the process.
SpeechSynthesizer::~SpeechSynthesizer() { stopSpeaking(); }

// The old worker must be joined first: assigning to a joinable std::thread terminates the process,
// and clearing stop_ earlier could let the old speech run on. speaking_ is set before the thread
// starts, so that a quickly finished worker cannot have its false overwritten.
bool SpeechSynthesizer::startSpeakingString(const QString& text) {
    stopSpeaking();
    if (text.trimmed().isEmpty()) return false;
    stop_ = false;
    speaking_ = true;
    worker_ = std::thread([this, utf8 = text.toUtf8()] { speak(utf8); });
    return true;
}

void SpeechSynthesizer::stopSpeaking() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    speaking_ = false;
}

// Joins without setting stop_, so the speech runs to its end and the worker clears speaking_
// itself.
void SpeechSynthesizer::waitUntilDone() {
    if (worker_.joinable()) worker_.join();
}

void SpeechSynthesizer::speak(const QByteArray& utf8) {
    const int rate = engine().sampleRate;
    std::lock_guard lock(engineMutex());
    if (rate <= 0) {
        VYR_LOG_WARNING(QStringLiteral("Cannot start speech: espeak-ng has no data"));
        speaking_ = false;
        return;
    }
    QString error;
    if (!output_->open(rate, &error)) {
        VYR_LOG_WARNING(QStringLiteral("No audio output for speech: ") + error);
        speaking_ = false;
        return;
    }
    const QByteArray language = language_.toLatin1();
    espeak_VOICE voice{};
    voice.languages = language.constData();
    espeak_SetVoiceByProperties(&voice);

    Speech speech{output_.get(), &stop_};
    // The size counts the terminating zero, which QByteArray keeps after its data. The last
    // argument comes back to the callback as the events' user_data.
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0,
                                             POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &speech);
    // Flushing has to precede close(), since closing the sound device first plays out what is
    // queued.
    if (stop_) output_->flush();
    output_->close();
    if (result != EE_OK)
        VYR_LOG_WARNING(QStringLiteral("Speech failed: espeak-ng error ") +
                        QString::number(result));
    if (speech.outputFailed)
        VYR_LOG_WARNING(QStringLiteral("Speech stopped: the audio output failed"));
    // Cleared only after the output has closed, so isSpeaking() stays true while the last samples
    // drain.
    speaking_ = false;
}

QString SpeechSynthesizer::voiceLanguageFor(const QStringList& uiLanguages) {
    const std::vector<QString>& known = engine().languages;
    auto has = [&](const QString& language) {
        return std::find(known.begin(), known.end(), language) != known.end();
    };
    // Each language is tried in full and then by its primary part before the next one gets a turn:
    // "de_DE" becomes "de-de" and, if that has no voice, "de". When the engine did not start, the
    // known list is empty and the result is "en".
    for (const QString& ui : uiLanguages) {
        const QString full = ui.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
        if (has(full)) return full;
        const QString primary = full.section(QLatin1Char('-'), 0, 0);
        if (has(primary)) return primary;
    }
    return QStringLiteral("en");
}

QString SpeechSynthesizer::defaultVoiceLanguage() {
    return voiceLanguageFor(QLocale::system().uiLanguages());
}
