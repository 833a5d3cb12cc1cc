#pragma once

#include <string>
#include <vector>

// Declares one game-state property: a member plus a virtual getter and setter
// named after it (getCoins/setCoins).
#define VORN_PROPERTY(Type, Name)                  \
protected:                                         \
    Type m_##Name{};                               \
                                                   \
public:                                            \
    virtual Type get##Name() const { return m_##Name; } \
    virtual void set##Name(Type value) { m_##Name = value; }

// A list of texts owned by the object; the getter hands out the list itself.
#define VORN_LIST_PROPERTY(Name)                                  \
protected:                                                        \
    std::vector<std::string> m_##Name;                            \
                                                                  \
public:                                                           \
    virtual std::vector<std::string>* get##Name() { return &m_##Name; } \
    virtual void set##Name(std::vector<std::string> value) { m_##Name = std::move(value); }
