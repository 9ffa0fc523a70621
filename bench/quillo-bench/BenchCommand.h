#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// A subcommand of quillo-bench: `quillo-bench NAME ARGS...`. Each lives in a file of its own
// and registers itself with a static BenchCommand object.
struct BenchCommand {
    using Run = std::function<int(const std::vector<std::string>& args)>;
    BenchCommand(std::string name, std::string usage, Run run);
};

struct BenchCommandEntry {
    std::string name;
    std::string usage;
    BenchCommand::Run run;
};

std::vector<BenchCommandEntry>& benchCommands();

// "--jobs N" and the like: the value after `flag`, removed from `args` with its flag.
std::string takeOption(std::vector<std::string>& args, const std::string& flag,
                       const std::string& fallback);

}  // namespace bench
