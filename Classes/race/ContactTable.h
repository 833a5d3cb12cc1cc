#pragma once

#include <box2d/b2_math.h>

class b2Body;
class b2Contact;
class b2Fixture;

// The contacts of one body that began and have not ended, in a fixed table
// of 128 entries (a contact beyond that is ignored, so the count always
// equals the filled entries). The stored normal points from the other body
// toward this one; sensor contacts have no manifold, so their normal and
// point stay zero.
class ContactTable {
public:
    static constexpr int kCapacity = 128;

    struct Entry {
        b2Fixture* fixture = nullptr;  // the other fixture; null marks a free entry
        b2Vec2 normal{0, 0};
        b2Vec2 point{0, 0};
        int active = 0;
    };

    // storePoint: keep the manifold's first point (wheels), else zero.
    void begin(b2Contact* contact, const b2Body* own, bool storePoint);
    void end(b2Contact* contact, const b2Body* own);

    int count() const { return count_; }
    const Entry& entry(int index) const { return entries_[index]; }
    // (0, 0) without contacts, else the point of entry 0.
    b2Vec2 currentContactPoint() const;

    // Visits the filled entries from index 0 until as many as the count have
    // been seen; the count is read again after each visit, since a visit may
    // end contacts.
    template <class Visit>
    void forEach(Visit&& visit) const
    {
        int seen = 0;
        for (int i = 0; i < kCapacity && seen < count_; ++i) {
            if (!entries_[i].fixture) {
                continue;
            }
            ++seen;
            visit(entries_[i]);
        }
    }

    void clear();

private:
    Entry entries_[kCapacity];
    int count_ = 0;
};
