/*
 * Prepares everything a crash report needs at installation, so that the signal handler can write
 * it from static memory. An uncaught exception first passes through the terminate handler, which
 * stores its text and leads to SIGABRT; the other signals enter the signal handler directly. The
 * handler writes a partial file, renames it, puts the earlier handler back and raises the signal
 * again. A mutex orders installing, removing and asking for the path, while the handlers use only
 * atomics and the static buffers.
 */
#include "Kit/Crash/CrashSignalHandler.h"

#include "Kit/Crash/CrashStore.h"

#include <QFile>
#include <QUuid>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <typeinfo>

namespace {

// previous[i] holds the earlier handler of kSignals[i], so both arrays are walked with the same
// index.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));
constexpr int kMaxFrames = 128;

// Everything the handler touches is prepared here beforehand.
char reportFile[PATH_MAX];
// The report grows under this name and gets its final one when complete, so a search for files
// ending in ".crash" does not find a half-written one.
char partialFile[PATH_MAX];
char release[512];
char environment[64];
char exceptionText[2048];
void* frames[kMaxFrames];
struct sigaction previous[kSignalCount];
alignas(16) char alternateStack[64 * 1024];
std::atomic<bool> installed{false};
// Set by the first thread that crashes and not reset: one process writes one report.
std::atomic<bool> crashing{false};
std::terminate_handler previousTerminate = nullptr;
std::mutex installMutex;

// Cuts the text to what fits and always ends it with a null byte, so size must be at least 1. A
// release of 600 bytes keeps its first 511 in the 512-byte buffer.
void copyText(char* target, size_t size, const QByteArray& text) {
    const size_t n = std::min(size - 1, size_t(text.size()));
    std::memcpy(target, text.constData(), n);
    target[n] = '\0';
}

// --- async-signal-safe output ---

void put(int fd, const char* text, size_t length) {
    // write() may take only part of the data, so the rest is offered again. An error ends this
    // piece of output without notice, and the caller carries on with the next.
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0) return;
        text += n;
        length -= size_t(n);
    }
}

void put(int fd, const char* text) {
    put(fd, text, std::strlen(text));
}

// Formats without printf, which is not async-signal-safe. Digits come out lowest first and are
// then reversed: 26 in base 16 gives 'a', '1' and is written as "0x1a". The do-while lets zero
// produce one digit. A 64-bit value needs at most 20 decimal or 16 hexadecimal digits, well within
// the 32 kept.
void putUnsigned(int fd, unsigned long long value, unsigned base) {
    char digits[32];
    int n = 0;
    do {
        const unsigned d = unsigned(value % base);
        digits[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
        value /= base;
    } while (value > 0 && n < 32);
    char text[34];
    int t = 0;
    if (base == 16) {
        text[t++] = '0';
        text[t++] = 'x';
    }
    while (n > 0) text[t++] = digits[--n];
    put(fd, text, size_t(t));
}

void putLine(int fd, const char* key, const char* value) {
    put(fd, key);
    put(fd, " ");
    put(fd, value);
    put(fd, "\n");
}

// Copies through a stack buffer, without allocating. A file that cannot be opened adds nothing,
// which leaves its section of the report empty.
void copyFile(int fd, const char* path) {
    const int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0) return;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(in, buffer, sizeof buffer)) > 0) put(fd, buffer, size_t(n));
    ::close(in);
}

// The address of the interrupted instruction, or 0 where it is not known; writeReport() then keeps
// all frames.
std::uintptr_t programCounter(void* context) {
    if (!context) return 0;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return std::uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return std::uintptr_t(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

// Writes lines of a key and a value first, then the counted frames, then the "symbols" and "maps"
// sections. The file is synced and closed before the rename, so the final name stands for a
// complete run through these steps.
void writeReport(int signal, siginfo_t* info, void* context) {
    const int fd = ::open(partialFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    put(fd, "quillo-crash 1\n");
    put(fd, "signal ");
    putUnsigned(fd, unsigned(signal), 10);
    put(fd, "\ncode ");
    // The cast makes negative codes large numbers: -6, which Linux uses for a signal sent by
    // raise(), appears as 4294967290.
    putUnsigned(fd, info ? unsigned(info->si_code) : 0u, 10);
    put(fd, "\naddress ");
    putUnsigned(fd, info ? std::uintptr_t(info->si_addr) : 0u, 16);
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    put(fd, "\ntime ");
    putUnsigned(fd, (unsigned long long)now.tv_sec, 10);
    put(fd, "\n");
    putLine(fd, "release", release);
    putLine(fd, "environment", environment);
    // Filled by terminateHandler() alone, so a plain segmentation fault has no such line.
    if (exceptionText[0]) putLine(fd, "exception", exceptionText);

    int count = ::backtrace(frames, kMaxFrames);
    // Frames up to the signal trampoline belong to this handler: the stack of interest begins
    // at the interrupted instruction.
    int first = 0;
    // With 12 frames and the interrupted instruction at index 3, first becomes 3 and 9 frames are
    // written. When no frame matches, first stays 0 and the handler's own frames remain in the
    // report.
    if (const std::uintptr_t pc = programCounter(context)) {
        for (int i = 0; i < count; ++i) {
            if (std::uintptr_t(frames[i]) == pc) {
                first = i;
                break;
            }
        }
    }
    put(fd, "frames ");
    putUnsigned(fd, unsigned(count - first), 10);
    put(fd, "\n");
    for (int i = first; i < count; ++i) {
        putUnsigned(fd, std::uintptr_t(frames[i]), 16);
        put(fd, "\n");
    }
    put(fd, "symbols\n");
    ::backtrace_symbols_fd(frames + first, count - first, fd);
    put(fd, "maps\n");
    copyFile(fd, "/proc/self/maps");
    ::fsync(fd);
    ::close(fd);
    ::rename(partialFile, reportFile);
}

int indexOf(int signal) {
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal) return i;
    return -1;
}

void handleSignal(int signal, siginfo_t* info, void* context) {
    // Restored before the signal is raised again, so that the earlier handler sees the errno of
    // the interrupted code and not that of the report's system calls.
    const int saved = errno;
    if (crashing.exchange(true)) {
        // Another thread is writing the report; it ends the process.
        for (;;) ::pause();
    }
    writeReport(signal, info, context);

    // Hand the signal on: the earlier handler, or the default action that ends the process.
    const int index = indexOf(signal);
    // Must come before raise(): with this handler still in place, the signal would come back here,
    // find the crashing flag set and wait forever.
    if (index >= 0) ::sigaction(signal, &previous[index], nullptr);
    else ::signal(signal, SIG_DFL);
    errno = saved;
    ::raise(signal);
}

// An exception that nobody catches ends in std::terminate and then SIGABRT; its text is kept
// for the report. This runs in ordinary context, so it may allocate.
void terminateHandler() {
    // Null when std::terminate was called without an exception in flight; the report then has no
    // exception line.
    if (const std::exception_ptr current = std::current_exception()) {
        QByteArray text;
        if (const std::type_info* type = abi::__cxa_current_exception_type()) {
            int status = 0;
            char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
            text = (status == 0 && name) ? QByteArray(name) : QByteArray(type->name());
            std::free(name);
        }
        // Rethrowing is the way to reach what(). A std::runtime_error gives "std::runtime_error:
        // disk full", while a type outside std::exception keeps its type name alone.
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            text += QByteArrayLiteral(": ") + QByteArray(e.what());
        } catch (...) {
        }
        // The report holds one value per line, so a line break in the text would look like the
        // next key.
        text.replace('\n', ' ');
        copyText(exceptionText, sizeof exceptionText, text);
    }
    if (previousTerminate) previousTerminate();
    // Reached when there was no earlier terminate handler, or when it returned; raises the SIGABRT
    // that writes the report.
    std::abort();
}

}  // namespace

bool CrashSignalHandler::install(const QString& directory, const QString& releaseText,
                                 const QString& environmentText) {
    std::lock_guard lock(installMutex);
    if (!CrashStore(directory).ensureDirectory()) return false;
    // The name is settled now because making a UUID and joining strings allocate memory, which a
    // signal handler must not do. Each installation gets a new name.
    const QByteArray path = QFile::encodeName(
        directory + u'/' + QUuid::createUuid().toString(QUuid::Id128) + QLatin1String(reportSuffix));
    copyText(reportFile, sizeof reportFile, path);
    copyText(partialFile, sizeof partialFile, path + ".partial");
    copyText(release, sizeof release, releaseText.toUtf8().replace('\n', ' '));
    copyText(environment, sizeof environment, environmentText.toUtf8().replace('\n', ' '));
    exceptionText[0] = '\0';

    // backtrace() loads the unwinder on its first call; that must not happen inside the handler.
    void* warmUp[4];
    ::backtrace(warmUp, 4);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);  // a stack overflow still leaves room to write the report

    // On a repeated installation the active handlers are already the ones from here. Saving them
    // as the previous ones would make the handler pass a signal on to itself, so the first saved
    // set is kept.
    const bool wasInstalled = installed.exchange(true);
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action {};
        action.sa_sigaction = handleSignal;
        // SA_SIGINFO supplies the address and context, SA_ONSTACK selects the alternate stack, and
        // SA_NODEFER leaves the signal unblocked so that raise() inside the handler takes effect
        // at once.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(kSignals[i], &action, wasInstalled ? nullptr : &previous[i]);
    }
    if (!wasInstalled) previousTerminate = std::set_terminate(terminateHandler);
    return true;
}

void CrashSignalHandler::uninstall() {
    std::lock_guard lock(installMutex);
    // Without an installation there are no saved handlers to put back, so a second call changes
    // nothing.
    if (!installed.exchange(false)) return;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
    std::set_terminate(previousTerminate);
    previousTerminate = nullptr;
}

bool CrashSignalHandler::isInstalled() {
    return installed.load();
}

QString CrashSignalHandler::reportPath() {
    // install() rewrites the path buffer under the same lock, so the path is not read half
    // changed.
    std::lock_guard lock(installMutex);
    return installed ? QFile::decodeName(reportFile) : QString();
}
