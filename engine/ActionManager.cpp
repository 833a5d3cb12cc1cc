#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

struct ActionManager::TargetEntry {
    Node* target;
    std::vector<Action*> actions;
    bool paused;
    bool dead = false;
    bool hasHoles = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::entryFor(const Node* target) const
{
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager::addAction: needs an action and a target");
        return;
    }
    TargetEntry* entry = entryFor(target);
    if (!entry) {
        auto created = std::make_unique<TargetEntry>();
        created->target = target;
        created->paused = paused;
        entry = created.get();
        entries_.push_back(std::move(created));
        byTarget_[target] = entry;
    }
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) {
        log("ActionManager::addAction: the action already runs on this target");
        return;
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detachAction(TargetEntry& entry, size_t index)
{
    Action* action = entry.actions[index];
    if (stepping_) {
        entry.actions[index] = nullptr;
        entry.hasHoles = true;
        needsCompaction_ = true;
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<long>(index));
    }
    action->release();
    if (!stepping_ && entry.actions.empty()) {
        dropEntry(&entry);
    }
}

void ActionManager::dropEntry(TargetEntry* entry)
{
    for (Action*& action : entry->actions) {
        if (action) {
            Action* old = action;
            action = nullptr;
            old->release();
        }
    }
    entry->actions.clear();
    entry->dead = true;
    byTarget_.erase(entry->target);
    needsCompaction_ = true;
    // Outside a pass, dead entries go once they are half of all, so removing
    // the actions of many targets in a row stays linear.
    if (!stepping_ && ++droppedEntries_ * 2 >= entries_.size()) {
        compact();
    }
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
    auto at = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (at != entry->actions.end()) {
        detachAction(*entry, static_cast<size_t>(at - entry->actions.begin()));
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    TargetEntry* entry = entryFor(target);
    if (!entry) {
        return;
    }
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i];
        if (action && action->getTag() == tag) {
            detachAction(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    TargetEntry* entry = entryFor(target);
    if (entry) {
        dropEntry(entry);
    }
}

void ActionManager::removeAllActions()
{
    std::vector<TargetEntry*> live;
    for (auto& entry : entries_) {
        if (!entry->dead) {
            live.push_back(entry.get());
        }
    }
    for (TargetEntry* entry : live) {
        dropEntry(entry);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    TargetEntry* entry = entryFor(target);
    if (!entry) {
        return nullptr;
    }
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    TargetEntry* entry = entryFor(target);
    if (!entry) {
        return 0;
    }
    return static_cast<unsigned>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a != nullptr; }));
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
    TargetEntry* entry = entryFor(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt)
{
    stepping_ = true;
    // Targets that get their first action during this pass start next frame.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        prefetchAhead(i, count);
        TargetEntry* entry = entries_[i].get();
        if (!entry->dead && !entry->paused) {
            stepTarget(*entry, dt);
        }
    }
    stepping_ = false;
    if (needsCompaction_) {
        compact();
    }
}

void ActionManager::prefetchAhead(size_t i, size_t count) const
{
    // Entries, their action lists, their actions and targets lie apart on the
    // heap: while one target steps, ask for what the next ones need, each
    // level a little closer than the one it is reached through.
    if (i + 12 < count) {
        __builtin_prefetch(entries_[i + 12].get());
    }
    if (i + 6 < count) {
        const TargetEntry* entry = entries_[i + 6].get();
        __builtin_prefetch(entry->actions.data());
        __builtin_prefetch(entry->target);
    }
    if (i + 3 < count) {
        const TargetEntry* entry = entries_[i + 3].get();
        if (!entry->actions.empty()) {
            __builtin_prefetch(entry->actions.front());
        }
    }
}

void ActionManager::stepTarget(TargetEntry& entry, float dt)
{
    Node* target = entry.target;
    // The target and the action stay alive while the action runs, whatever
    // its callbacks remove.
    target->retain();
    size_t count = entry.actions.size();
    for (size_t i = 0; i < count && !entry.dead && !entry.paused; ++i) {
        Action* action = entry.actions[i];
        if (!action) {
            continue;
        }
        action->retain();
        action->step(dt);
        if (!entry.dead && i < entry.actions.size() && entry.actions[i] == action && action->isDone()) {
            action->stop();
            detachAction(entry, i);
        }
        action->release();
    }
    target->release();
}

void ActionManager::compact()
{
    needsCompaction_ = false;
    droppedEntries_ = 0;
    for (auto& entry : entries_) {
        if (entry->hasHoles) {
            auto& actions = entry->actions;
            actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
            entry->hasHoles = false;
            if (actions.empty() && !entry->dead) {
                entry->dead = true;
                byTarget_.erase(entry->target);
            }
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
}

}  // namespace engine
