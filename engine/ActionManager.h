#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once a frame, target by target in the order
// the targets got their first action. Actions may stop themselves or others,
// remove their node or start new actions. An action started during the pass
// is first stepped later in the same pass when its target's turn is still to
// come and already had actions, else in the next frame.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct TargetEntry;

    TargetEntry* entryFor(const Node* target);
    const TargetEntry* entryFor(const Node* target) const;
    // Whether the action still runs in that slot of the entry at index.
    bool stillRunsAt(size_t index, size_t slot, const Action* action) const;
    void stepOnlyAction(size_t index, float dt);
    void stepTarget(size_t index, float dt);
    void detachAction(TargetEntry& entry, size_t index);
    void dropEntry(TargetEntry& entry);
    void compact();

    // In the order the targets got their first action, side by side so the
    // pass reads them in one sweep. Entries move when one is compacted away
    // or another is added: hold indices, not references, across calls that
    // may run an action's code or release one.
    std::vector<TargetEntry> entries_;
    std::unordered_map<const Node*, size_t> byTarget_;
    bool stepping_ = false;
    bool needsCompaction_ = false;
    // Entries dropped outside a pass and not yet compacted away.
    size_t droppedEntries_ = 0;
};

}  // namespace engine
