#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"

#include <vector>

// The race's parallax node. Real children (ratio x >= 1, the terrain) move
// with the world; references (ratio x < 1, the background maps, which live
// in the background layer behind the race layer) are placed from the
// node's absolute position, and their parent is zoomed a third as much as
// the race layer the camera scales.
class RaceParallaxNode : public engine::Node {
public:
    struct Entry {
        engine::RefPtr<engine::Node> node;
        engine::Point ratio;
        engine::Point offset;
    };

    static RaceParallaxNode* node();

    bool init() override;

    // Adds the node as a child at z with its own tag, and an entry.
    void addChild(engine::Node* child, int zOrder, const engine::Point& ratio, const engine::Point& offset);
    // Adds an entry only; the node keeps its parent.
    void addReference(engine::Node* node, int zOrder, const engine::Point& ratio, const engine::Point& offset);
    void removeReference(engine::Node* node);
    void removeChild(engine::Node* child, bool cleanup = true) override;
    // Children must come with a ratio and an offset: these only complain.
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;

    // Places every entry when the absolute position changed since last time.
    void updatePositions();
    void visit(engine::Renderer& renderer) override;

    // The scale a reference's parent gets when the race layer has scale s.
    static float backgroundScale(float layerScale);

    const std::vector<Entry>& getEntries() const { return entries_; }
    bool getDoRewind() const { return doRewind_; }
    void setDoRewind(bool rewind) { doRewind_ = rewind; }

private:
    RaceParallaxNode() = default;

    engine::Point absolutePosition() const;
    void placeEntry(const Entry& entry, const engine::Point& absolute) const;
    bool addEntry(engine::Node* node, const engine::Point& ratio, const engine::Point& offset, const char* caller);
    void removeEntry(const engine::Node* node);

    std::vector<Entry> entries_;
    engine::Point lastPosition_{-100, -100};
    bool doRewind_ = false;
};
