// Adding image files to a document window's controller, as the open dialog does: every file
// becomes an "Add Image" task (decode, insert, squeeze) and a "Text Recognition" task. Pages per
// second with N tasks at once, and the longest event the main thread ran meanwhile.
//
//   build/bench/bench_addpages [--count 100] [--tasks 8,1] [--mode medium] [--no-ocr]
//                              [--no-recount] [IMAGE...]
//
// Without images it takes the corpus's images, repeated up to --count files.

#include "Kit/VyrLog.h"
#include "MainController/PasteboardController.h"
#include "Platform/SettingsKeys.h"
#include "Platform/UserDefaults.h"
#include "SmartPDF/SmartPDFDocumentManager.h"
#include "SmartPDF/SmartPDFPageMeta.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times every event the main thread delivers outside another one: the longest is the longest
// time the window could not answer its user.
class TimingApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool result = QApplication::notify(receiver, event);
            --depth_;
            return result;
        }
        const auto start = Clock::now();
        const int type = event->type();
        const char* className = receiver->metaObject()->className();
        const bool result = QApplication::notify(receiver, event);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms > 16) ++over16;
        double& byType = longestByType[type];
        byType = std::max(byType, ms);
        if (ms > longestMs) {
            longestMs = ms;
            longestType = type;
            longestReceiver = className;
        }
        --depth_;
        return result;
    }

    void reset() {
        longestByType.clear();
        over16 = 0;
        longestMs = 0;
        longestType = 0;
        longestReceiver.clear();
    }

    int over16 = 0;
    double longestMs = 0;
    int longestType = 0;
    std::string longestReceiver;
    std::map<int, double> longestByType;

private:
    int depth_ = 0;
};

// The controller with recognition, or the byte count of the "Summarize" barriers (a main
// step that writes the whole document), left out when asked.
class BenchController : public PasteboardController {
public:
    BenchController(std::shared_ptr<SmartPDFDocumentManager> manager, bool ocr, bool recount)
        : PasteboardController(std::move(manager)), ocr_(ocr), recount_(recount) {}
    ~BenchController() override { endTasks(); }
    void ocrForPage(const QString& id) override {
        if (ocr_) PasteboardController::ocrForPage(id);
    }
    std::shared_ptr<Task> addBarrierTask(const QString& title, TaskBody body) override {
        if (!recount_) body = [](Task&) {};
        return PasteboardController::addBarrierTask(title, std::move(body));
    }

private:
    bool ocr_;
    bool recount_;
};

std::string option(std::vector<std::string>& args, const char* flag, const char* fallback) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == flag) {
            std::string value = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
            return value;
        }
    return fallback;
}

bool flag(std::vector<std::string>& args, const char* name) {
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i] == name) {
            args.erase(args.begin() + long(i));
            return true;
        }
    return false;
}

struct Run {
    int tasks = 0;
    int pages = 0;
    int recognised = 0;
    double seconds = 0;
    double scheduleMs = 0;
    double longestMs = 0;
    int over16 = 0;
    int longestType = 0;
    std::string longestReceiver;
    std::map<int, double> longestByType;
};

Run run(TimingApplication& app, const QStringList& files, int tasks, bool ocr, bool recount) {
    auto manager = std::make_shared<SmartPDFDocumentManager>();
    BenchController controller(manager, ocr, recount);
    controller.tasks().setMaxConcurrentOperationCount(tasks);
    controller.resize(900, 700);
    controller.show();
    QApplication::processEvents();

    Run result;
    result.tasks = tasks;
    app.reset();
    const auto start = Clock::now();
    // The dialog hands its files over in one go, inside one event of the main thread.
    for (const QString& path : files) controller.addFromURL(QUrl::fromLocalFile(path));
    result.scheduleMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    while (controller.tasks().operationCount() > 0)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    controller.waitUntilAllTasksAreFinished();
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.longestMs = app.longestMs;
    result.over16 = app.over16;
    result.longestByType = app.longestByType;
    result.longestType = app.longestType;
    result.longestReceiver = app.longestReceiver;
    for (const SmartPDFPageMeta& meta : manager->pagesMeta()) {
        ++result.pages;
        if (meta.foundPage) ++result.recognised;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings of this run are its own, never the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    TimingApplication app(argc, argv);
    VyrLog::sharedObject().setLogDirectory(home.path() + QStringLiteral("/log"));

    std::vector<std::string> args(argv + 1, argv + argc);
    const int count = std::max(1, std::atoi(option(args, "--count", "100").c_str()));
    const QString mode = QString::fromStdString(option(args, "--mode", "medium"));
    const QString taskList = QString::fromStdString(option(args, "--tasks", "8,1"));
    const bool ocr = !flag(args, "--no-ocr");
    const bool recount = !flag(args, "--no-recount");

    QStringList sources;
    for (const std::string& arg : args) sources << QString::fromStdString(arg);
    if (sources.isEmpty()) {
        const QDir corpus(QStringLiteral(QUILLO_SOURCE_DIR "/../shared/corpus/images"));
        for (const QString& name : corpus.entryList({"*.png", "*.jpg"}, QDir::Files, QDir::Name))
            sources << corpus.filePath(name);
    }
    if (sources.isEmpty()) {
        std::fprintf(stderr, "no images (the corpus is not there; name image files)\n");
        return 2;
    }
    // Distinct files, as a user would choose them.
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString source = sources[i % sources.size()];
        const QString copy = home.filePath(QStringLiteral("%1-%2").arg(i, 3, 10, QLatin1Char('0')).arg(QFileInfo(source).fileName()));
        QFile::copy(source, copy);
        files << copy;
    }

    auto& defaults = Platform::UserDefaults::standard();
    defaults.setString(mode, QString::fromLatin1(Platform::SettingsKey::SqueezeMode));
    std::printf("%d files from %lld images, mode %s, recognition %s, byte count %s\n", count,
                static_cast<long long>(sources.size()), qPrintable(mode), ocr ? "on" : "off",
                recount ? "on" : "off");

    std::vector<Run> runs;
    for (const QString& item : taskList.split(u',', Qt::SkipEmptyParts)) {
        const Run r = run(app, files, std::max(1, item.toInt()), ocr, recount);
        runs.push_back(r);
        std::printf("tasks=%d pages=%d recognised=%d seconds=%.1f pages/s=%.2f schedule=%.1fms "
                    "longest-event=%.1fms (type %d on %s) events-over-16ms=%d\n",
                    r.tasks, r.pages, r.recognised, r.seconds, r.pages / r.seconds, r.scheduleMs,
                    r.longestMs, r.longestType, r.longestReceiver.c_str(), r.over16);
        // The longest event of each type that passed 8 ms, to tell the main queue's blocks
        // (QEvent::MetaCall, 43) from timers (1), painting (12, 77) and layout (76).
        for (const auto& [type, ms] : r.longestByType)
            if (ms > 8) std::printf("  event type %d: longest %.1f ms\n", type, ms);
        std::fflush(stdout);
    }
    if (runs.size() == 2 && runs[1].seconds > 0)
        std::printf("speed-up %d tasks against %d: %.2fx\n", runs[0].tasks, runs[1].tasks,
                    runs[1].seconds / runs[0].seconds);
    return 0;
}
