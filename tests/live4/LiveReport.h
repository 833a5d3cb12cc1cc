#pragma once

#include <map>
#include <string>
#include <vector>

// One racer's JSON report, read by the fields the live tests check.
class LiveReport {
public:
    explicit LiveReport(std::string json);

    const std::string& text() const { return json_; }
    bool empty() const { return json_.empty(); }

    // The text of a field, up to the next comma or brace; "(missing)" without it.
    std::string field(const std::string& name) const;
    // A field as a whole number; fallback when it is missing or not a number.
    int number(const std::string& name, int fallback = -1) const;
    // The race's finish times by live id.
    std::map<int, double> finishTimes() const;
    // Live ids by finish time, earliest first (racers still at 0 last).
    std::vector<int> finishingOrder() const;
    // The place from 1 of the report's own racer in that order; 0 when it is not there.
    int localPlace() const;

private:
    std::string json_;
};
