/*
 * Describes one saved value as data: a store key, a default and a pair of member function pointers
 * into GameApplication. The factories fill in only the pair that matches the kind, and save and
 * load switch on that kind, so the other pointers stay null and are never called. The same entry
 * drives both directions, which keeps key, form and default in step.
 */
#include "Classes/app/SavedKey.h"

#include "Classes/app/GameApplication.h"
#include "Classes/app/ScrambledStore.h"
#include "Classes/app/StoreScrambler.h"

// The key pointer is kept without a copy, so it must outlive the entry, as a string literal does.
SavedKey SavedKey::integer(const char* key, Form form, int defaultValue, IntGetter get, IntSetter set) {
    SavedKey entry;
    entry.key_ = key;
    entry.kind_ = Kind::Integer;
    entry.form_ = form;
    entry.defaultValue_ = defaultValue;
    entry.getInt_ = get;
    entry.setInt_ = set;
    return entry;
}

SavedKey SavedKey::boolean(const char* key, Form form, bool defaultValue, BoolGetter get, BoolSetter set) {
    SavedKey entry;
    entry.key_ = key;
    entry.kind_ = Kind::Boolean;
    entry.form_ = form;
    // Booleans share the integer default field as 1 or 0; load turns it back with a comparison to
    // 0.
    entry.defaultValue_ = defaultValue ? 1 : 0;
    entry.getBool_ = get;
    entry.setBool_ = set;
    return entry;
}

// Form keeps its initial kPlain, and save and load go through the plain string calls for text.
SavedKey SavedKey::text(const char* key, TextGetter get, TextSetter set) {
    SavedKey entry;
    entry.key_ = key;
    entry.kind_ = Kind::Text;
    entry.getText_ = get;
    entry.setText_ = set;
    return entry;
}

SavedKey SavedKey::checkpointInteger(const char* key, int defaultValue, IntGetter get, IntSetter set) {
    SavedKey entry = integer(key, kScrambled, defaultValue, get, set);
    // Only a mark: save and load ignore it, so the code that walks the keys must choose the store.
    entry.checkpointOnly_ = true;
    return entry;
}

void SavedKey::save(const GameApplication& app, ScrambledStore& store) const {
    // The shift depends on the key alone, so load arrives at the same one. Plain entries do not
    // use it.
    const int shift = StoreScrambler::shiftForKey(key_);
    switch (kind_) {
        case Kind::Integer:
            if (scrambled()) {
                store.setIntegerForKey(key_, shift, (app.*getInt_)());
            } else {
                store.setIntegerForKey(key_, (app.*getInt_)());
            }
            break;
        case Kind::Boolean:
            if (scrambled()) {
                store.setBoolForKey(key_, shift, (app.*getBool_)());
            } else {
                store.setBoolForKey(key_, (app.*getBool_)());
            }
            break;
        case Kind::Text:
            store.setStringForKey(key_, (app.*getText_)());
            break;
    }
}

// The setter runs even when the entry is absent, so loading also resets a property to its default.
void SavedKey::load(GameApplication& app, const ScrambledStore& store) const {
    const int shift = StoreScrambler::shiftForKey(key_);
    switch (kind_) {
        case Kind::Integer:
            (app.*setInt_)(scrambled() ? store.getIntegerForKey(key_, shift, defaultValue_)
                                       : store.getIntegerForKey(key_, defaultValue_));
            break;
        case Kind::Boolean:
            (app.*setBool_)(scrambled() ? store.getBoolForKey(key_, shift, defaultValue_ != 0)
                                        : store.getBoolForKey(key_, defaultValue_ != 0));
            break;
        case Kind::Text:
            (app.*setText_)(store.getStringForKey(key_, std::string()));
            break;
    }
}
