#pragma once

#include <QString>

#include <cstddef>

// Where synthesised speech goes: 16-bit mono samples at the synthesizer's rate. Called from
// the speaking thread only, one call at a time.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Prepares for a speech; false with the reason when the output cannot take it.
    virtual bool open(int sampleRate, QString* error) = 0;
    // Takes the next samples, at the pace the output plays them; false ends the speech.
    virtual bool write(const short* samples, size_t count) = 0;
    // The speech was stopped: what is still queued is dropped.
    virtual void flush() {}
    // The speech ended (by itself or stopped); after a flush nothing more is heard.
    virtual void close() = 0;
};
