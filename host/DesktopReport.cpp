/*
 * Gathers what a run has to say about itself into one JSON object and writes it to a file. The
 * caller fills the fields and the has flags; toJson turns each part into text with the helpers
 * below, putting null where a flag is off, and write stores the result. screenName is independent
 * of the rest and finds the class name that the caller puts in the screen field.
 */
#include "host/DesktopReport.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Scene.h"

namespace host {

namespace {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string demangledName(const engine::Node& node) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence free as the deleter. The returned string
    // copies the text before the buffer goes; if demangling fails the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : typeid(node).name();
}

bool isGameClass(const std::string& name) { return name.compare(0, 8, "engine::") != 0; }

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string raceJson(const DesktopReport::Race& race) {
    std::string json = "{\"level\": " + std::to_string(race.level) + ", \"state\": " + jsonString(race.state) +
                       ", \"match_type\": " + std::to_string(race.matchType) + ", \"local_live_id\": ";
    if (!race.live) {
        return json + "null, \"finish_times\": null}";
    }
    json += std::to_string(race.localLiveId) + ", \"finish_times\": {";
    for (size_t i = 0; i < race.finishTimes.size(); ++i) {
        // JSON keys must be strings, so the live id is quoted: racers 1 and 2 with times 61.5 and
        // 63 give {"1": 61.5, "2": 63}. An empty list gives {}.
        json += (i ? ", " : "") + jsonString(std::to_string(race.finishTimes[i].first)) + ": " +
                number(race.finishTimes[i].second);
    }
    return json + "}}";
}

std::string liveJson(const DesktopReport::Live& live) {
    return "{\"channel\": " + jsonString(live.channel) + ", \"racers\": " + std::to_string(live.racers) +
           ", \"sent\": " + std::to_string(live.sent) + ", \"received\": " + std::to_string(live.received) + "}";
}

}  // namespace

std::string DesktopReport::screenName(const engine::Scene* scene, const ClassNamer& namer) {
    if (!scene) {
        return std::string();
    }
    auto className = [&namer](const engine::Node& node) {
        // The namer's answer also goes through isGameClass, so a name it gives counts as a game
        // class unless it starts with "engine::".
        std::string name = namer ? namer(node) : std::string();
        return name.empty() ? demangledName(node) : name;
    };
    // Breadth first, starting with the scene itself: a game screen near the top wins over a game
    // node deeper inside an earlier branch.
    std::vector<const engine::Node*> level(1, scene);
    while (!level.empty()) {
        std::vector<const engine::Node*> next;
        for (const engine::Node* node : level) {
            const std::string name = className(*node);
            if (isGameClass(name)) return name;
            for (const engine::Node* child : node->getChildren()) next.push_back(child);
        }
        level.swap(next);
    }
    const auto& children = scene->getChildren();
    return children.empty() ? className(*scene) : className(*children.front());
}

std::string DesktopReport::toJson() const {
    std::string json = "{\"frames\": " + std::to_string(frames);
    json += ", \"screen\": " + (screen.empty() ? std::string("null") : jsonString(screen));
    json += ", \"race\": " + (hasRace ? raceJson(race) : std::string("null"));
    json += ", \"live\": " + (hasLive ? liveJson(live) : std::string("null"));
    if (hasBalances) {
        json += ", \"balances\": {\"coins\": " + std::to_string(balances.coins) +
                ", \"bucks\": " + std::to_string(balances.bucks) +
                ", \"trophies\": " + std::to_string(balances.trophies) +
                ", \"plays\": " + std::to_string(balances.plays) + "}";
    } else {
        json += ", \"balances\": null";
    }
    return json + "}\n";
}

bool DesktopReport::write(const std::string& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const std::string json = toJson();
    const bool ok = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts too. It stands first
    // in the condition so that the file is closed even after a short write.
    return std::fclose(file) == 0 && ok;
}

}  // namespace host
