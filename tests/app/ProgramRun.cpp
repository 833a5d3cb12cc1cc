/*
 * Runs the built program through the shell and answers questions about that run from two strings.
 * The constructor does the work: it starts the command, waits for its end and reads the report and
 * log into memory, so the accessors touch no files. field() finds values by pattern instead of
 * parsing the JSON, number() converts what field() returns, and localPlace() ranks the run's own
 * entry among finishTimes().
 */
#include "tests/app/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "tests/support/TempFolder.h"

std::string ProgramRun::program() { return std::string(VORN_BINARY_DIR) + "/vorn-race"; }

bool ProgramRun::isBuilt() { return static_cast<bool>(std::ifstream(program())); }

ProgramRun::ProgramRun(const std::string& arguments, const std::string& folder, const std::string& name) {
    const std::string report = folder + name + ".json";
    const std::string log = folder + name + ".log";
    // A report left by an earlier run of the same name would otherwise be read as this run's when
    // the program ends without writing one.
    std::remove(report.c_str());
    const std::string command = program() + " --headless " + arguments + " --report " + report + " >" + log + " 2>&1";
    status_ = std::system(command.c_str());
    report_ = testing_support::TempFolder::readText(report);
    log_ = testing_support::TempFolder::readText(log);
}

bool ProgramRun::exitedCleanly() const { return exitStatus() == 0; }

int ProgramRun::exitStatus() const { return status_ != -1 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

std::string ProgramRun::field(const std::string& name) const {
    std::smatch match;
    // The name enters the pattern unescaped, so it must hold no regex characters. A string value
    // keeps its quotes in the result.
    const std::regex pattern("\"" + name + "\": (\"[^\"]*\"|[^,}]*)");
    return std::regex_search(report_, match, pattern) ? match[1].str() : std::string("(missing)");
}

int ProgramRun::number(const std::string& name) const {
    const std::string text = field(name);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be digits: "12" gives 12, while "12.5" stops at the point and gives -1,
    // as does "(missing)".
    return !text.empty() && end && *end == '\0' ? static_cast<int>(value) : -1;
}

std::map<int, double> ProgramRun::finishTimes() const {
    std::map<int, double> times;
    std::smatch block;
    if (!std::regex_search(report_, block, std::regex("\"finish_times\": \\{([^}]*)\\}"))) return times;
    const std::string inner = block[1].str();
    const std::regex entry("\"(\\d+)\": ([-0-9.e+]+)");
    for (auto it = std::sregex_iterator(inner.begin(), inner.end(), entry); it != std::sregex_iterator(); ++it) {
        times[std::stoi((*it)[1].str())] = std::stod((*it)[2].str());
    }
    return times;
}

int ProgramRun::localPlace() const {
    const std::map<int, double> times = finishTimes();
    const auto mine = times.find(number("local_live_id"));
    // 0 stands for a racer without a finish time, since real places start at 1.
    if (mine == times.end()) return 0;
    int place = 1;
    // Counts the strictly faster racers, so ties share a place: with times 10, 12 and 12, both
    // racers at 12 get place 2.
    for (const auto& [id, seconds] : times) place += id != mine->first && seconds < mine->second;
    return place;
}
