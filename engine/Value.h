#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A property-list value: null, bool, integer, real, string, array, or a dict
// that keeps its keys in document order.
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dict };
    using Array = std::vector<Value>;
    using Dict = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    explicit Value(bool value);
    explicit Value(int value);
    explicit Value(long long value);
    explicit Value(double value);
    explicit Value(std::string value);
    explicit Value(const char* value);
    explicit Value(Array value);
    explicit Value(Dict value);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDict() const { return type_ == Type::Dict; }

    // Scalar reads convert between numbers, bools and numeric strings; a
    // value that cannot be read as asked gives `fallback`.
    bool asBool(bool fallback = false) const;
    long long asInteger(long long fallback = 0) const;
    int asInt(int fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    float asFloat(float fallback = 0.0f) const;
    std::string asString(const std::string& fallback = std::string()) const;

    // Containers (empty for a value of another type).
    const Array& asArray() const { return array_; }
    const Dict& asDict() const { return dict_; }
    size_t size() const;

    // Dict look-up: the first entry with the key, or null when there is none.
    const Value* find(const std::string& key) const;
    // Dict look-up that gives a null value for a missing key.
    const Value& operator[](const std::string& key) const;
    // Array element, or a null value when out of range.
    const Value& at(size_t index) const;

    // Building (a null value becomes the container on first use).
    void append(Value value);
    void set(const std::string& key, Value value);

private:
    static const Value& null();

    Type type_ = Type::Null;
    bool bool_ = false;
    long long integer_ = 0;
    double real_ = 0.0;
    std::string string_;
    Array array_;
    Dict dict_;
};

}  // namespace engine
