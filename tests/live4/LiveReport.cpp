/*
 * Picks fields out of a report's JSON text with regular expressions, without a full parser. The
 * race results build on each other: finishTimes feeds finishingOrder, which feeds localPlace.
 * Nothing is cached, and a missing field gives a marker, a fallback or an empty result, not an
 * error.
 */
#include "tests/live4/LiveReport.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <utility>

LiveReport::LiveReport(std::string json) : json_(std::move(json)) {}

std::string LiveReport::field(const std::string& name) const {
    std::smatch match;
    // A quoted value keeps its quotes. The first match in the text wins, even inside a nested
    // object.
    const std::regex pattern("\"" + name + "\": (\"[^\"]*\"|[^,}]*)");
    return std::regex_search(json_, match, pattern) ? match[1].str() : std::string("(missing)");
}

int LiveReport::number(const std::string& name, int fallback) const {
    const std::string text = field(name);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12.5" gives the fallback, not 12.
    return !text.empty() && end && *end == '\0' ? static_cast<int>(value) : fallback;
}

std::map<int, double> LiveReport::finishTimes() const {
    std::map<int, double> times;
    std::smatch block;
    if (!std::regex_search(json_, block, std::regex("\"finish_times\": \\{([^}]*)\\}"))) return times;
    const std::string inner = block[1].str();
    const std::regex entry("\"(\\d+)\": ([-0-9.e+]+)");
    for (auto it = std::sregex_iterator(inner.begin(), inner.end(), entry); it != std::sregex_iterator(); ++it) {
        times[std::stoi((*it)[1].str())] = std::stod((*it)[2].str());
    }
    return times;
}

std::vector<int> LiveReport::finishingOrder() const {
    std::vector<std::pair<int, double>> racers;
    for (const auto& [id, seconds] : finishTimes()) racers.emplace_back(id, seconds);
    std::stable_sort(racers.begin(), racers.end(), [](const auto& a, const auto& b) {
        // Times of 0, 31.5 and 30.2 for racers 1, 2 and 3 give the order 3, 2, 1. Equal times stay
        // in id order.
        return a.second != 0 && (b.second == 0 || a.second < b.second);
    });
    std::vector<int> order;
    for (const auto& racer : racers) order.push_back(racer.first);
    return order;
}

int LiveReport::localPlace() const {
    const std::vector<int> order = finishingOrder();
    const auto it = std::find(order.begin(), order.end(), number("local_live_id"));
    return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}
