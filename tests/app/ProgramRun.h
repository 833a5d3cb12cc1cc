#pragma once

#include <map>
#include <string>

// One run of the desktop program to its end, headless, with its output in a
// log file and its JSON report read back.
class ProgramRun {
public:
    // The program of this build.
    static std::string program();
    static bool isBuilt();

    // Runs the program with the arguments (joined by blanks; no shell
    // characters), writing "<name>.log" and "<name>.json" into the folder.
    ProgramRun(const std::string& arguments, const std::string& folder, const std::string& name);

    bool exitedCleanly() const;
    // The exit status; -1 when the program did not exit by itself.
    int exitStatus() const;
    const std::string& report() const { return report_; }
    const std::string& log() const { return log_; }
    // The text of a report field, up to the next comma or brace; "(missing)" without it.
    std::string field(const std::string& name) const;
    // A report field as a whole number; -1 when it is missing or not a number.
    int number(const std::string& name) const;
    // The race's finish times by live id.
    std::map<int, double> finishTimes() const;
    // The place from 1 of the run's own racer by those times.
    int localPlace() const;

private:
    int status_ = -1;
    std::string report_;
    std::string log_;
};
