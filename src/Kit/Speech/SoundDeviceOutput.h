#pragma once

#include "Kit/Speech/SpeechOutput.h"

struct audio_object;

// The desktop's sound output (PulseAudio or PipeWire, else ALSA) through pcaudiolib, the
// library espeak-ng plays with itself.
class SoundDeviceOutput : public SpeechOutput {
public:
    SoundDeviceOutput();
    ~SoundDeviceOutput() override;

    bool open(int sampleRate, QString* error) override;
    bool write(const short* samples, size_t count) override;
    void flush() override;
    void close() override;

private:
    audio_object* device_ = nullptr;
    bool open_ = false;
};
