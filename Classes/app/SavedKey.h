#pragma once

#include <string>

class GameApplication;
class ScrambledStore;

// One key of the saved game state: its store entry (plain or scrambled under
// the key's own shift), default and the property it is read into.
class SavedKey {
public:
    enum class Kind { Integer, Boolean, Text };
    enum Form { kPlain, kScrambled };

    using IntGetter = int (GameApplication::*)() const;
    using IntSetter = void (GameApplication::*)(int);
    using BoolGetter = bool (GameApplication::*)() const;
    using BoolSetter = void (GameApplication::*)(bool);
    using TextGetter = std::string (GameApplication::*)() const;
    using TextSetter = void (GameApplication::*)(std::string);

    static SavedKey integer(const char* key, Form form, int defaultValue, IntGetter get, IntSetter set);
    static SavedKey boolean(const char* key, Form form, bool defaultValue, BoolGetter get, BoolSetter set);
    static SavedKey text(const char* key, TextGetter get, TextSetter set);
    // An integer kept in the checkpoint store only (scrambled).
    static SavedKey checkpointInteger(const char* key, int defaultValue, IntGetter get, IntSetter set);

    const char* key() const { return key_; }
    Kind kind() const { return kind_; }
    bool scrambled() const { return form_ == kScrambled; }
    bool checkpointOnly() const { return checkpointOnly_; }

    // Writes the property's value into the store.
    void save(const GameApplication& app, ScrambledStore& store) const;
    // Sets the property from the store (its default when the entry is absent).
    void load(GameApplication& app, const ScrambledStore& store) const;

private:
    SavedKey() = default;

    const char* key_ = "";
    Kind kind_ = Kind::Integer;
    Form form_ = kPlain;
    bool checkpointOnly_ = false;
    int defaultValue_ = 0;
    IntGetter getInt_ = nullptr;
    IntSetter setInt_ = nullptr;
    BoolGetter getBool_ = nullptr;
    BoolSetter setBool_ = nullptr;
    TextGetter getText_ = nullptr;
    TextSetter setText_ = nullptr;
};
