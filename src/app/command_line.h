#pragma once

// What every program of the game does with its command line: --help and --version answered
// on standard output with status 0, a refusal of what it does not understand with status 2,
// and a file system error said in one line with status 1 instead of an abort.

#include "lockroom_version.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

inline constexpr int kUsageStatus = 2;
inline constexpr int kFileErrorStatus = 1;

struct ProgramHelp {
    std::string_view name;
    // What --help prints: the usage lines, then what the program does and its options.
    std::string_view text;
};

// The status to end with at once when an argument before any "--" asks for --help or
// --version, after answering on `out`; nothing when the program is to go on.
inline std::optional<int> answerHelpOrVersion(const ProgramHelp& program, int argc, char** argv,
                                              std::ostream& out = std::cout) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--") {
            break;
        }
        if (a == "--help" || a == "-h") {
            out << program.text;
            return 0;
        }
        if (a == "--version") {
            out << program.name << " " << LOCKROOM_VERSION << "\n";
            return 0;
        }
    }
    return std::nullopt;
}

// Whether `arg` looks like an option rather than a file name: "-" alone is a name.
inline bool isOption(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}

// Says why the command line is refused, and where to find help; returns the status 2.
inline int refuseCommandLine(std::string_view program, std::string_view why,
                             std::ostream& err = std::cerr) {
    err << program << ": " << why << "\nTry '" << program << " --help' for more information.\n";
    return kUsageStatus;
}

inline int refuseUnknownOption(std::string_view program, std::string_view option,
                               std::ostream& err = std::cerr) {
    return refuseCommandLine(program, "unknown option '" + std::string(option) + "'", err);
}

// The command line of a program that takes no options of its own: the status to end with
// at once, after answering --help or --version or refusing an option; else its arguments,
// every one that is not an option and all after a "--".
struct Arguments {
    std::optional<int> endWith;
    std::vector<std::string> names;
};

inline Arguments readArguments(const ProgramHelp& program, int argc, char** argv,
                               std::ostream& out = std::cout, std::ostream& err = std::cerr) {
    if (std::optional<int> answered = answerHelpOrVersion(program, argc, argv, out)) {
        return {answered, {}};
    }
    Arguments args;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (!optionsEnd && a == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && isOption(a)) {
            return {refuseUnknownOption(program.name, a, err), {}};
        } else {
            args.names.emplace_back(a);
        }
    }
    return args;
}

// Runs a program's body; a file system error that escapes it (a folder that cannot be made,
// a file that cannot be read) is said in one line and ends the program with status 1.
template <class Body>
int sayingFileErrors(std::string_view program, Body&& body, std::ostream& err = std::cerr) {
    try {
        return body();
    } catch (const std::filesystem::filesystem_error& e) {
        err << program << ": ";
        if (!e.path1().empty()) {
            err << e.path1().string() << ": ";
        }
        err << e.code().message() << "\n";
        return kFileErrorStatus;
    }
}

} // namespace app
