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

std::string className(const engine::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : typeid(node).name();
}

}  // namespace

std::string DesktopReport::screenName(const engine::Scene* scene) {
    if (!scene) {
        return std::string();
    }
    const auto& children = scene->getChildren();
    return children.empty() ? className(*scene) : className(*children.front());
}

std::string DesktopReport::toJson() const {
    std::string json = "{\"frames\": " + std::to_string(frames);
    json += ", \"screen\": " + (screen.empty() ? std::string("null") : jsonString(screen));
    json += ", \"race\": null, \"live\": null";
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
    return std::fclose(file) == 0 && ok;
}

}  // namespace host
