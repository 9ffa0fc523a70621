/*
 * Plays speech samples through pcaudiolib. The device object is created on the first open and
 * reused by later speeches, while open_ tracks whether a stream is running, so writing, flushing
 * and closing do nothing harmful without one.
 */
#include "Kit/Speech/SoundDeviceOutput.h"

#include <pcaudiolib/audio.h>

SoundDeviceOutput::SoundDeviceOutput() = default;

SoundDeviceOutput::~SoundDeviceOutput() {
    close();
    if (device_) audio_object_destroy(device_);
}

bool SoundDeviceOutput::open(int sampleRate, QString* error) {
    if (!device_) device_ = create_audio_device_object(nullptr, "Quillo", "Speech");
    if (!device_) {
        if (error) *error = QStringLiteral("no sound output");
        return false;
    }
    const int status =
        audio_object_open(device_, AUDIO_OBJECT_FORMAT_S16LE, uint32_t(sampleRate), 1);
    if (status != 0) {
        if (error) *error = QString::fromLocal8Bit(audio_object_strerror(device_, status));
        return false;
    }
    open_ = true;
    return true;
}

// pcaudiolib takes a length in bytes: 1102 samples are passed as 2204.
bool SoundDeviceOutput::write(const short* samples, size_t count) {
    return open_ && audio_object_write(device_, samples, count * sizeof(short)) == 0;
}

void SoundDeviceOutput::flush() {
    if (open_) audio_object_flush(device_);
}

// Draining before closing lets the queued end of a speech be heard.
void SoundDeviceOutput::close() {
    if (!open_) return;
    audio_object_drain(device_);
    audio_object_close(device_);
    open_ = false;
}
