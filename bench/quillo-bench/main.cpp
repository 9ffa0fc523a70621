/*
 * Runs one benchmark chosen by name on the command line and returns its exit code. BenchCommand
 * objects at namespace scope add themselves to a shared list before main starts, and main then
 * searches that list. A missing or unknown name prints the usage of the registered commands and
 * returns 2.
 */
#include "BenchCommand.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace bench {

// The list is built on first use, so a command constructed during static initialisation can
// register whichever source file is initialised first.
std::vector<BenchCommandEntry>& benchCommands() {
    static std::vector<BenchCommandEntry> commands;
    return commands;
}

BenchCommand::BenchCommand(std::string name, std::string usage, Run run) {
    benchCommands().push_back({std::move(name), std::move(usage), std::move(run)});
}

std::string takeOption(std::vector<std::string>& args, const std::string& flag,
                       const std::string& fallback) {
    auto it = std::find(args.begin(), args.end(), flag);
    // A flag in last place has no value: the fallback is returned and the flag stays in args.
    if (it == args.end() || it + 1 == args.end()) return fallback;
    std::string value = *(it + 1);
    args.erase(it, it + 2);
    return value;
}

}  // namespace bench

static int usage() {
    std::fprintf(stderr, "usage: quillo-bench COMMAND ARGS...\n");
    for (const auto& command : bench::benchCommands())
        std::fprintf(stderr, "  quillo-bench %s %s\n", command.name.c_str(), command.usage.c_str());
    return 2;
}

int main(int argc, char** argv) {
    // The main thread runs the Qt event loop as the main queue of the engine.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) return usage();
    const std::string name = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& command : bench::benchCommands())
        if (command.name == name) return command.run(args);
    return usage();
}
