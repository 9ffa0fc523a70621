/*
 * Finds scanners through the SANE C library, reads what they offer and scans pages into QImages. A
 * user count shared by the process starts the library with the first SaneScanner and ends it with
 * the last. One process-wide mutex is held for the whole of a look-up or scan, so calls from
 * different objects take turns; cancel stays off it and uses a second mutex that guards just the
 * handle of the running scan. A scan opens the device, applies the settings, then builds pages
 * from frames and passes each to the callback.
 */
#include "Kit/Scan/SaneScanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {

// SANE keeps global state, so there is one lock for the process and not one per scanner.
std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Read and changed only with libraryMutex held.
int& libraryUsers() {
    static int users = 0;
    return users;
}

ScanError errorOf(SANE_Status status) {
    switch (status) {
        case SANE_STATUS_GOOD:
        case SANE_STATUS_EOF: return ScanError::None;
        case SANE_STATUS_CANCELLED: return ScanError::Cancelled;
        case SANE_STATUS_DEVICE_BUSY: return ScanError::Busy;
        case SANE_STATUS_JAMMED: return ScanError::Jammed;
        case SANE_STATUS_NO_DOCS: return ScanError::NoDocuments;
        case SANE_STATUS_COVER_OPEN: return ScanError::CoverOpen;
        case SANE_STATUS_ACCESS_DENIED: return ScanError::AccessDenied;
        default: return ScanError::Failed;
    }
}

ScanResult failure(SANE_Status status) {
    return {errorOf(status), QString::fromUtf8(sane_strstatus(status)), 0};
}

// A device that cannot be opened: an invalid name is one that is gone.
ScanResult openFailure(SANE_Status status) {
    ScanResult result = failure(status);
    if (status == SANE_STATUS_INVAL) result.error = ScanError::NoDevice;
    return result;
}

// An open device, closed when it goes.
class Device {
public:
    explicit Device(SANE_Handle handle) : handle_(handle) {}
    ~Device() { sane_close(handle_); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    SANE_Handle handle() const { return handle_; }

    // The option's number and description; none when the device has no active option of
    // that name.
    std::pair<SANE_Int, const SANE_Option_Descriptor*> option(const char* name) const {
        // Option 0 holds the number of options, itself included, so the search runs from 1 to
        // count - 1. The look-up is repeated for each access, because setting one option can
        // change or deactivate others.
        SANE_Int count = 0;
        if (sane_control_option(handle_, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
            return {-1, nullptr};
        for (SANE_Int i = 1; i < count; ++i) {
            const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle_, i);
            if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap))
                return {i, d};
        }
        return {-1, nullptr};
    }

    QStringList strings(const char* name) const {
        QStringList values;
        auto [index, d] = option(name);
        if (!d || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST)
            return values;
        for (const SANE_String_Const* s = d->constraint.string_list; s && *s; ++s)
            values << QString::fromUtf8(*s);
        return values;
    }

    QString string(const char* name) const {
        auto [index, d] = option(name);
        if (!d || d->type != SANE_TYPE_STRING || d->size <= 0) return {};
        // The option's size counts the terminating zero; the text is read up to the first zero in
        // the buffer.
        QByteArray value(d->size, '\0');
        if (sane_control_option(handle_, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
            return {};
        return QString::fromUtf8(value.constData());
    }

    // Resolutions on offer: the device's list, or the usual steps within its range.
    std::vector<int> resolutions() const {
        std::vector<int> values;
        auto [index, d] = option(SANE_NAME_SCAN_RESOLUTION);
        if (!d) return values;
        const bool fixed = d->type == SANE_TYPE_FIXED;
        // Fixed-point values carry 16 fraction bits; adding 0.5 rounds to the nearest whole dpi.
        auto dpi = [fixed](SANE_Word w) { return fixed ? int(SANE_UNFIX(w) + 0.5) : int(w); };
        if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            const SANE_Word* list = d->constraint.word_list;
            for (SANE_Word i = 1; list && i <= list[0]; ++i) values.push_back(dpi(list[i]));
        } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            const int low = dpi(d->constraint.range->min), high = dpi(d->constraint.range->max);
            // A range of 100 to 600 gives 100, 150, 200, 300, 400 and 600. One of 80 to 90 holds
            // no step, so its two ends are offered.
            for (int step : {75, 100, 150, 200, 300, 400, 600, 1200})
                if (step >= low && step <= high) values.push_back(step);
            if (values.empty()) values = {low, high};
        }
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    }

    int resolution() const {
        auto [index, d] = option(SANE_NAME_SCAN_RESOLUTION);
        // 0 stands for an unknown resolution; scan then leaves the image's dots per metre alone.
        if (!d || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED)) return 0;
        SANE_Word value = 0;
        if (sane_control_option(handle_, index, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
            return 0;
        return d->type == SANE_TYPE_FIXED ? int(SANE_UNFIX(value) + 0.5) : int(value);
    }

    SANE_Status setString(const char* name, const QString& value) {
        auto [index, d] = option(name);
        // An empty value, a missing option or one that cannot be set leaves the device as it is
        // and counts as success, so callers can pass settings that a device lacks.
        if (!d || value.isEmpty() || !SANE_OPTION_IS_SETTABLE(d->cap)) return SANE_STATUS_GOOD;
        QByteArray text = value.toUtf8();
        // The driver may use the buffer up to the option's full size, so "Gray" for a 32-byte
        // option is padded with zeros to 32 bytes. A text longer than the option still gets its
        // final zero.
        text.resize(std::max<qsizetype>(d->size, text.size() + 1), '\0');
        return sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, text.data(), nullptr);
    }

    SANE_Status setResolution(int dpi) {
        auto [index, d] = option(SANE_NAME_SCAN_RESOLUTION);
        if (!d || dpi <= 0 || !SANE_OPTION_IS_SETTABLE(d->cap)) return SANE_STATUS_GOOD;
        // 300 dpi goes to a fixed-point option as 300 * 65536 = 19660800.
        SANE_Word value = d->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : SANE_Word(dpi);
        return sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, &value, nullptr);
    }

private:
    SANE_Handle handle_;
};

SANE_Status openDevice(const QString& name, SANE_Handle* handle) {
    const QByteArray device = name.toUtf8();
    return sane_open(device.constData(), handle);
}

// One frame's samples as 8 bits a sample: 16-bit samples keep their high byte, 1-bit ones
// (where 1 is black) become black and white.
QByteArray eightBitLine(const char* line, const SANE_Parameters& p, int samplesPerPixel) {
    const int samples = p.pixels_per_line * samplesPerPixel;
    QByteArray out(samples, '\0');
    for (int i = 0; i < samples; ++i) {
        // The highest bit is the leftmost sample: the byte 0xA0 (10100000) gives 0, 255, 0 and
        // then 255 five times.
        if (p.depth == 1)
            out[i] = (line[i / 8] >> (7 - i % 8)) & 1 ? char(0) : char(255);
        else if (p.depth == 16)
            out[i] = char(reinterpret_cast<const quint16*>(line)[i] >> 8);
        else
            out[i] = line[i];
    }
    return out;
}

}  // namespace

SaneScanner::SaneScanner() {
    std::lock_guard lock(libraryMutex());
    if (libraryUsers()++ == 0) {
        SANE_Int version = 0;
        sane_init(&version, nullptr);
    }
}

SaneScanner::~SaneScanner() {
    std::lock_guard lock(libraryMutex());
    if (--libraryUsers() == 0) sane_exit();
}

std::vector<ScanDevice> SaneScanner::devices() {
    std::lock_guard lock(libraryMutex());
    std::vector<ScanDevice> found;
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for network scanners as well as local ones. The list belongs to SANE, so its
    // texts are copied out while the lock is held.
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return found;
    for (const SANE_Device** d = list; *d; ++d)
        found.push_back({QString::fromUtf8((*d)->name), QString::fromUtf8((*d)->vendor),
                         QString::fromUtf8((*d)->model), QString::fromUtf8((*d)->type)});
    return found;
}

std::optional<ScanCapabilities> SaneScanner::capabilities(const QString& name, ScanResult* result) {
    std::lock_guard lock(libraryMutex());
    SANE_Handle handle = nullptr;
    const SANE_Status status = openDevice(name, &handle);
    if (status != SANE_STATUS_GOOD) {
        if (result) *result = openFailure(status);
        return std::nullopt;
    }
    Device device(handle);
    ScanCapabilities caps;
    caps.sources = device.strings(SANE_NAME_SCAN_SOURCE);
    caps.modes = device.strings(SANE_NAME_SCAN_MODE);
    caps.resolutions = device.resolutions();
    caps.source = device.string(SANE_NAME_SCAN_SOURCE);
    caps.mode = device.string(SANE_NAME_SCAN_MODE);
    caps.resolution = device.resolution();
    if (result) *result = {};
    return caps;
}

void SaneScanner::cancel() {
    // The flag goes first: a scan that has not stored its handle yet finds the flag before it
    // starts a page. libraryMutex is not taken here, since scan holds it throughout and cancel
    // would wait for the very scan it is to stop.
    cancelled_ = true;
    std::lock_guard lock(handleMutex_);
    // Holding handleMutex_ during the call keeps the handle open, as scan clears handle_ under the
    // same mutex before the device is closed.
    if (handle_) sane_cancel(static_cast<SANE_Handle>(handle_));
}

ScanResult SaneScanner::scan(const QString& name, const ScanSettings& settings,
                             const std::function<void(const QImage&)>& page) {
    std::lock_guard lock(libraryMutex());
    // Reset under the lock, so a call still waiting for another scan does not wipe that scan's
    // cancel.
    cancelled_ = false;
    SANE_Handle handle = nullptr;
    SANE_Status status = openDevice(name, &handle);
    if (status != SANE_STATUS_GOOD) return openFailure(status);
    Device device(handle);
    // The mode first: drivers offer other sources and resolutions per mode.
    for (SANE_Status s : {device.setString(SANE_NAME_SCAN_MODE, settings.mode),
                          device.setString(SANE_NAME_SCAN_SOURCE, settings.source),
                          device.setResolution(settings.resolution)})
        if (s != SANE_STATUS_GOOD) return failure(s);
    // All three settings were sent, in list order, before the first failure was looked at. The
    // source is read back from the device, since the wanted one may be empty or have been passed
    // over.
    const bool feeder = isFeederSource(device.string(SANE_NAME_SCAN_SOURCE));
    {
        std::lock_guard handleLock(handleMutex_);
        handle_ = handle;
    }
    // Declared after device and so destroyed before it: handle_ is null again by the time
    // sane_close runs, on every way out.
    struct Forget {
        SaneScanner* scanner;
        ~Forget() {
            std::lock_guard handleLock(scanner->handleMutex_);
            scanner->handle_ = nullptr;
        }
    } forget{this};

    ScanResult result;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        if (cancelled_) {
            result.error = ScanError::Cancelled;
            break;
        }
        // One page: one frame, or three for scanners that pass once per colour.
        QImage image;
        SANE_Parameters p{};
        bool pageDone = false;
        while (!pageDone) {
            status = sane_start(handle);
            if (status != SANE_STATUS_GOOD) break;
            // The parameters are exact only once the frame has started; before that they are an
            // estimate.
            if ((status = sane_get_parameters(handle, &p)) != SANE_STATUS_GOOD) break;
            QByteArray data;
            if (p.lines > 0) data.reserve(qsizetype(p.lines) * p.bytes_per_line);
            SANE_Int length = 0;
            // A read may deliver fewer bytes than asked for, and blocks need not end where lines
            // do, so the whole frame is collected first.
            while ((status = sane_read(handle, reinterpret_cast<SANE_Byte*>(buffer.data()),
                                       SANE_Int(buffer.size()), &length)) == SANE_STATUS_GOOD)
                data.append(buffer.data(), length);
            if (status != SANE_STATUS_EOF) break;
            status = SANE_STATUS_GOOD;
            if (p.bytes_per_line <= 0 || p.pixels_per_line <= 0) {
                status = SANE_STATUS_IO_ERROR;
                break;
            }
            // A hand scanner tells its height only at the end.
            const int lines = int(data.size() / p.bytes_per_line);
            const bool rgb = p.format == SANE_FRAME_RGB;
            const bool pass = p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN ||
                              p.format == SANE_FRAME_BLUE;
            if (image.isNull())
                image = QImage(p.pixels_per_line, lines,
                               rgb || pass ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
            // Qt gives a null image for a failed allocation and for a height of 0; either ends the
            // scan before scanLine is used.
            if (image.isNull()) {
                status = SANE_STATUS_NO_MEM;
                break;
            }
            const int channel = p.format == SANE_FRAME_GREEN ? 1 : p.format == SANE_FRAME_BLUE ? 2 : 0;
            // The first frame sets the image's size; a later colour pass may be longer or wider
            // and is cut to it.
            for (int y = 0; y < std::min(lines, image.height()); ++y) {
                const QByteArray line = eightBitLine(data.constData() + qsizetype(y) * p.bytes_per_line, p,
                                                     rgb ? 3 : 1);
                uchar* out = image.scanLine(y);
                const int width = std::min(p.pixels_per_line, image.width());
                if (pass)
                    for (int x = 0; x < width; ++x) out[x * 3 + channel] = uchar(line[x]);
                else
                    std::memcpy(out, line.constData(), size_t(width) * (rgb ? 3 : 1));
            }
            // A three-pass scanner reports false here after its first two frames, so sane_start
            // runs again for the next colour.
            pageDone = p.last_frame;
        }
        if (status != SANE_STATUS_GOOD) {
            // An empty feeder after its pages ends the batch as it should.
            if (status == SANE_STATUS_NO_DOCS && result.pages > 0) break;
            const int pages = result.pages;
            // failure() sets the page count to 0, so the count is carried across the call. After a
            // cancel the driver's status may name another error; the flag decides.
            result = failure(status);
            result.pages = pages;
            if (cancelled_) result.error = ScanError::Cancelled;
            break;
        }
        const int dpi = device.resolution();
        if (dpi > 0) {
            // 300 dpi is 300 / 0.0254 = 11811.02, stored as 11811 dots per metre.
            image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
            image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
        }
        ++result.pages;
        // The callback runs on the scanning thread with libraryMutex held. It may call cancel, but
        // must not create or destroy a SaneScanner or call devices, capabilities or scan, as the
        // mutex is not recursive.
        page(image);
        // Without a feeder, another round would scan the same page again.
        if (!feeder) break;
    }
    // SANE wants a started scan ended by sane_cancel, a completed one included; the handle is
    // still open here.
    sane_cancel(handle);
    return result;
}
