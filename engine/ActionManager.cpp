#include "engine/ActionManager.h"

#include <algorithm>
#include <iterator>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// One target's actions in the order they were added; a stopped action leaves
// a null hole while a pass runs. A list of one is kept in the entry itself, as
// most targets run one action at a time; a longer one is all in many_.
struct ActionManager::TargetEntry {
    TargetEntry(Node* target, bool paused) : target(target), paused(paused) {}

    Action** actions() { return many_.empty() ? &one_ : many_.data(); }
    Action* const* actions() const { return many_.empty() ? &one_ : many_.data(); }
    size_t count() const { return count_; }
    // The action of a list of one (null for a hole).
    Action* only() const { return one_; }

    size_t indexOf(const Action* action) const
    {
        Action* const* list = actions();
        return static_cast<size_t>(std::find(list, list + count_, action) - list);
    }

    void add(Action* action)
    {
        if (count_ == 0 && many_.empty()) {
            one_ = action;
        } else {
            if (many_.empty()) {
                many_.push_back(one_);
                one_ = nullptr;
            }
            many_.push_back(action);
        }
        ++count_;
    }

    void eraseAt(size_t index)
    {
        if (many_.empty()) {
            one_ = nullptr;
        } else {
            many_.erase(many_.begin() + static_cast<long>(index));
            keepSingleInline();
        }
        --count_;
    }

    void removeHoles()
    {
        Action** list = actions();
        count_ = static_cast<size_t>(std::remove(list, list + count_, nullptr) - list);
        if (!many_.empty()) {
            many_.resize(count_);
            keepSingleInline();
        }
    }

    // Empties the list, handing its actions to released.
    void takeAll(std::vector<Action*>& released)
    {
        Action** list = actions();
        std::copy_if(list, list + count_, std::back_inserter(released), [](Action* a) { return a != nullptr; });
        one_ = nullptr;
        many_.clear();
        count_ = 0;
    }

    Node* target;
    bool paused;
    bool dead = false;
    bool hasHoles = false;

private:
    void keepSingleInline()
    {
        if (many_.size() == 1) {
            one_ = many_.front();
            many_.clear();
        }
    }

    Action* one_ = nullptr;
    std::vector<Action*> many_;
    size_t count_ = 0;
};

namespace {

void releaseAll(const std::vector<Action*>& actions)
{
    for (Action* action : actions) {
        action->release();
    }
}

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::entryFor(const Node* target)
{
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : &entries_[found->second];
}

const ActionManager::TargetEntry* ActionManager::entryFor(const Node* target) const
{
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : &entries_[found->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager::addAction: needs an action and a target");
        return;
    }
    TargetEntry* entry = entryFor(target);
    if (!entry) {
        byTarget_[target] = entries_.size();
        entry = &entries_.emplace_back(target, paused);
    }
    if (entry->indexOf(action) != entry->count()) {
        log("ActionManager::addAction: the action already runs on this target");
        return;
    }
    action->retain();
    entry->add(action);
    action->startWithTarget(target);
}

void ActionManager::detachAction(TargetEntry& entry, size_t index)
{
    Action* action = entry.actions()[index];
    if (stepping_) {
        entry.actions()[index] = nullptr;
        entry.hasHoles = true;
        needsCompaction_ = true;
    } else {
        entry.eraseAt(index);
        if (entry.count() == 0) {
            dropEntry(entry);
        }
    }
    // Last: the release may run destructors that move the entries.
    action->release();
}

void ActionManager::dropEntry(TargetEntry& entry)
{
    std::vector<Action*> released;
    entry.takeAll(released);
    entry.dead = true;
    byTarget_.erase(entry.target);
    needsCompaction_ = true;
    // Outside a pass, dead entries go once they are half of all, so removing
    // the actions of many targets in a row stays linear.
    if (!stepping_ && ++droppedEntries_ * 2 >= entries_.size()) {
        compact();
    }
    releaseAll(released);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) {
        return;
    }
    TargetEntry* entry = entryFor(action->getOriginalTarget());
    if (!entry) {
        return;
    }
    size_t index = entry->indexOf(action);
    if (index != entry->count()) {
        detachAction(*entry, index);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    TargetEntry* entry = entryFor(target);
    if (!entry) {
        return;
    }
    for (size_t i = 0; i < entry->count(); ++i) {
        Action* action = entry->actions()[i];
        if (action && action->getTag() == tag) {
            detachAction(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (TargetEntry* entry = entryFor(target)) {
        dropEntry(*entry);
    }
}

void ActionManager::removeAllActions()
{
    std::vector<Action*> released;
    for (TargetEntry& entry : entries_) {
        if (!entry.dead) {
            entry.takeAll(released);
            entry.dead = true;
        }
    }
    byTarget_.clear();
    needsCompaction_ = true;
    if (!stepping_) {
        compact();
    }
    releaseAll(released);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const TargetEntry* entry = entryFor(target);
    if (!entry) {
        return nullptr;
    }
    Action* const* actions = entry->actions();
    for (size_t i = 0; i < entry->count(); ++i) {
        if (actions[i] && actions[i]->getTag() == tag) {
            return actions[i];
        }
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const TargetEntry* entry = entryFor(target);
    if (!entry) {
        return 0;
    }
    Action* const* actions = entry->actions();
    return static_cast<unsigned>(std::count_if(actions, actions + entry->count(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (TargetEntry* entry = entryFor(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target)
{
    if (TargetEntry* entry = entryFor(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const TargetEntry* entry = entryFor(target);
    return entry && entry->paused;
}

bool ActionManager::stillRunsAt(size_t index, size_t slot, const Action* action) const
{
    const TargetEntry& entry = entries_[index];
    return !entry.dead && slot < entry.count() && entry.actions()[slot] == action;
}

// The common case of a target running one action: the same steps as
// stepTarget() without its loop.
__attribute__((always_inline)) inline void ActionManager::stepOnlyAction(size_t index, float dt)
{
    Node* target = entries_[index].target;
    Action* action = entries_[index].only();
    if (!action) {
        return;
    }
    target->retain();
    action->retain();
    action->step(dt);
    if (action->isDone() && stillRunsAt(index, 0, action)) {
        action->stop();
        detachAction(entries_[index], 0);
    }
    action->release();
    target->release();
}

void ActionManager::stepTarget(size_t index, float dt)
{
    Node* target = entries_[index].target;
    // The target and the action stay alive while the action runs, whatever
    // its callbacks remove. The entry is looked up again after each step: an
    // action may give new targets actions, which moves the entries. A done
    // action is stopped only if its step left it in its place; asking whether
    // it is done comes first, as that is a plain query and most are not.
    target->retain();
    size_t count = entries_[index].count();
    for (size_t i = 0; i < count; ++i) {
        const TargetEntry& entry = entries_[index];
        if (entry.dead || entry.paused) {
            break;
        }
        Action* action = entry.actions()[i];
        if (!action) {
            continue;
        }
        action->retain();
        action->step(dt);
        if (action->isDone() && stillRunsAt(index, i, action)) {
            action->stop();
            detachAction(entries_[index], i);
        }
        action->release();
    }
    target->release();
}

void ActionManager::update(float dt)
{
    stepping_ = true;
    // Targets that get their first action during this pass start next frame.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const TargetEntry& entry = entries_[i];
        if (entry.dead || entry.paused) {
            continue;
        }
        if (entry.count() == 1) {
            stepOnlyAction(i, dt);
        } else {
            stepTarget(i, dt);
        }
    }
    stepping_ = false;
    if (needsCompaction_) {
        compact();
    }
}

void ActionManager::compact()
{
    needsCompaction_ = false;
    droppedEntries_ = 0;
    for (TargetEntry& entry : entries_) {
        if (entry.hasHoles) {
            entry.removeHoles();
            entry.hasHoles = false;
            if (entry.count() == 0 && !entry.dead) {
                entry.dead = true;
                byTarget_.erase(entry.target);
            }
        }
    }
    auto firstDead = std::find_if(entries_.begin(), entries_.end(), [](const TargetEntry& e) { return e.dead; });
    if (firstDead == entries_.end()) {
        return;
    }
    size_t moved = static_cast<size_t>(firstDead - entries_.begin());
    entries_.erase(std::remove_if(firstDead, entries_.end(), [](const TargetEntry& e) { return e.dead; }),
                   entries_.end());
    for (size_t i = moved; i < entries_.size(); ++i) {
        byTarget_[entries_[i].target] = i;
    }
}

}  // namespace engine
