/*
 * Holds one tagged value and converts it when read. type_ says which member counts, while the
 * others keep their defaults. asInt and asFloat narrow the results of asInteger and asDouble,
 * which parse strings with the two helpers. Look-ups that miss return one shared null value, so a
 * chain of them ends in the caller's fallback. append and set turn a null value into a container
 * and ignore other types that do not fit.
 */
#include "engine/Value.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Takes a leading number and ignores what follows: "12abc" gives 12, while "abc" fails. On failure
// out is left as it was.
bool parseInteger(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would look like a
    // failure here.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE) return false;
    out = value;
    return true;
}

// Also accepts a leading number. Overflow is not a failure: "1e999" gives infinity, which asFloat
// later turns into its fallback.
bool parseReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return false;
    out = value;
    return true;
}

}  // namespace

Value::Value(bool value) : type_(Type::Bool), bool_(value) {}
Value::Value(int value) : type_(Type::Integer), integer_(value) {}
Value::Value(long long value) : type_(Type::Integer), integer_(value) {}
Value::Value(double value) : type_(Type::Real), real_(value) {}
Value::Value(std::string value) : type_(Type::String), string_(std::move(value)) {}
// std::string cannot be built from a null pointer, so null becomes an empty string, still of type
// String.
Value::Value(const char* value) : type_(Type::String), string_(value ? value : "") {}
Value::Value(Array value) : type_(Type::Array), array_(std::move(value)) {}
Value::Value(Dict value) : type_(Type::Dict), dict_(std::move(value)) {}

const Value& Value::null() {
    // Built on first use and kept until the program ends, so references to it stay valid.
    static const Value instance;
    return instance;
}

bool Value::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Integer: return integer_ != 0;
        case Type::Real: return real_ != 0.0;
        case Type::String:
            if (string_ == "true") return true;
            if (string_ == "false") return false;
            {
                long long number = 0;
                // Other text is read as an integer: "2" is true, "0.5" is false because parsing
                // stops at the 0, and "yes" gives the fallback.
                return parseInteger(string_, number) ? number != 0 : fallback;
            }
        default: return fallback;
    }
}

long long Value::asInteger(long long fallback) const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return integer_;
        case Type::Real:
            // LLONG_MAX rounds up to 2^63 as a double, so the upper test must be strict. NaN fails
            // both comparisons and gives the fallback too; casting such values would be undefined.
            if (!(real_ > static_cast<double>(LLONG_MIN) && real_ < static_cast<double>(LLONG_MAX))) return fallback;
            // Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
            return static_cast<long long>(real_);
        case Type::String: {
            long long number = 0;
            return parseInteger(string_, number) ? number : fallback;
        }
        default: return fallback;
    }
}

int Value::asInt(int fallback) const {
    long long value = asInteger(fallback);
    // Out of range means the fallback, not the nearest limit: 3000000000 is not cut down to
    // INT_MAX.
    if (value < INT_MIN || value > INT_MAX) return fallback;
    return static_cast<int>(value);
}

double Value::asDouble(double fallback) const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1.0 : 0.0;
        case Type::Integer: return static_cast<double>(integer_);
        case Type::Real: return real_;
        case Type::String: {
            double number = 0.0;
            return parseReal(string_, number) ? number : fallback;
        }
        default: return fallback;
    }
}

// A number a float cannot hold (not finite, or past its range) is no number.
float Value::asFloat(float fallback) const {
    const double value = asDouble(fallback);
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return fallback;
    return static_cast<float>(value);
}

std::string Value::asString(const std::string& fallback) const {
    switch (type_) {
        case Type::String: return string_;
        case Type::Bool: return bool_ ? "true" : "false";
        case Type::Integer: return std::to_string(integer_);
        // to_string writes six decimals, so 0.5 reads "0.500000" and very small numbers read as
        // zero.
        case Type::Real: return std::to_string(real_);
        default: return fallback;
    }
}

// Counts elements or entries; a string gives 0 whatever its length.
size_t Value::size() const {
    if (type_ == Type::Array) return array_.size();
    if (type_ == Type::Dict) return dict_.size();
    return 0;
}

// Scans in order, so the cost grows with the number of entries. The pointer leads into dict_, and
// a later set that adds a key may invalidate it.
const Value* Value::find(const std::string& key) const {
    for (const auto& entry : dict_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

const Value& Value::operator[](const std::string& key) const {
    const Value* found = find(key);
    return found ? *found : null();
}

const Value& Value::at(size_t index) const { return index < array_.size() ? array_[index] : null(); }

void Value::append(Value value) {
    if (type_ == Type::Null) type_ = Type::Array;
    if (type_ == Type::Array) array_.push_back(std::move(value));
}

void Value::set(const std::string& key, Value value) {
    if (type_ == Type::Null) type_ = Type::Dict;
    if (type_ != Type::Dict) return;
    // Replacing in place keeps the key's position and adds no second entry for it.
    for (auto& entry : dict_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    dict_.emplace_back(key, std::move(value));
}

}  // namespace engine
