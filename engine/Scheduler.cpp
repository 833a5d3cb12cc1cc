/*
 * Calls per-frame updates in priority order and then keyed timers, for targets that can be paused.
 * The entry lists own the entries, while a state per target points to its live ones and holds the
 * pause flag. Removing marks an entry dead and takes it out of the state; purgeDead frees it when
 * no frame is running. Entries added during a frame wait in pending lists, which update() merges
 * at its end. This lets callbacks schedule and unschedule freely while the lists are being walked.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// The pointers here own nothing. Entries point back to this state, so it may be erased only once
// they are marked dead.
struct Scheduler::TargetState {
    bool paused = false;
    UpdateEntry* update = nullptr;
    std::vector<TimerEntry*> timers;
};

struct Scheduler::UpdateEntry {
    Node* target;
    TargetState* state;
    int priority;
    bool dead = false;
};

struct Scheduler::TimerEntry {
    Ref* target;
    TargetState* state;
    std::string key;
    std::function<void(float)> callback;
    float interval;
    // Time gathered since the timer last fired; it stands still while the target is paused.
    float elapsed = 0;
    bool repeatOnce;
    bool dead = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

Scheduler::TargetState& Scheduler::stateFor(Ref* target, bool paused)
{
    auto found = targets_.find(target);
    if (found != targets_.end()) {
        // Scheduling can pause a target but not resume it: passing false leaves a paused target
        // paused, and passing true also pauses its existing entries.
        found->second.paused = found->second.paused || paused;
        return found->second;
    }
    TargetState& state = targets_[target];
    state.paused = paused;
    return state;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused)
{
    if (!target) {
        return;
    }
    TargetState& state = stateFor(target, paused);
    // The list is sorted by priority, so a changed priority needs a new entry, while the same
    // priority changes nothing.
    if (state.update) {
        if (state.update->priority == priority) {
            return;
        }
        state.update->dead = true;
        hasDead_ = true;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->state = &state;
    entry->priority = priority;
    state.update = entry.get();
    purgeDead();
    // Inserting during a frame would shift the entries that runUpdates walks by index, running one
    // twice.
    if (running_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        insertUpdate(entry.release());
    }
}

// Takes ownership of the entry. Lower priorities run first, and upper_bound puts a new entry
// behind its equals: a 0 added to 0, 0, 5 goes third.
void Scheduler::insertUpdate(UpdateEntry* entry)
{
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                               [](int priority, const std::unique_ptr<UpdateEntry>& e) { return priority < e->priority; });
    updates_.insert(at, std::unique_ptr<UpdateEntry>(entry));
}

void Scheduler::unscheduleUpdate(Node* target)
{
    auto found = targets_.find(target);
    if (found == targets_.end() || !found->second.update) {
        return;
    }
    found->second.update->dead = true;
    found->second.update = nullptr;
    hasDead_ = true;
    // The state may go now, although the dead entry still points to it, because the run loops test
    // dead before they touch the state.
    dropStateIfEmpty(target);
    purgeDead();
}

bool Scheduler::isUpdateScheduled(const Node* target) const
{
    auto found = targets_.find(target);
    return found != targets_.end() && found->second.update;
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                         bool paused, bool repeatOnce)
{
    if (!target || !callback) {
        log("Scheduler::schedule: \"%s\" needs a target and a callback", key.c_str());
        return;
    }
    TargetState& state = stateFor(target, paused);
    for (TimerEntry* timer : state.timers) {
        // A key is unique within its target, so scheduling it again changes the timer in place and
        // keeps its elapsed time: at 0.8 seconds, a new interval of 2 leaves 1.2 to wait.
        if (timer->key == key) {
            timer->interval = std::max(0.0f, interval);
            timer->callback = std::move(callback);
            timer->repeatOnce = repeatOnce;
            return;
        }
    }
    auto entry = std::make_unique<TimerEntry>();
    entry->target = target;
    entry->state = &state;
    entry->key = key;
    entry->callback = std::move(callback);
    // A negative interval counts as 0, which means every frame.
    entry->interval = std::max(0.0f, interval);
    entry->repeatOnce = repeatOnce;
    state.timers.push_back(entry.get());
    // Appended directly, the timer would be reached by the loop still running and get this frame's
    // time.
    if (running_) {
        pendingTimers_.push_back(std::move(entry));
    } else {
        timers_.push_back(std::move(entry));
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        return;
    }
    std::vector<TimerEntry*>& timers = found->second.timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if ((*it)->key == key) {
            (*it)->dead = true;
            timers.erase(it);
            hasDead_ = true;
            break;
        }
    }
    dropStateIfEmpty(target);
    purgeDead();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        return false;
    }
    // Timers waiting in the pending list are found too, since the state lists them from the moment
    // they are scheduled.
    for (const TimerEntry* timer : found->second.timers) {
        if (timer->key == key) {
            return true;
        }
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        return;
    }
    TargetState& state = found->second;
    if (state.update) {
        // Entries are marked before the state is erased, as it holds the pointers to them.
        state.update->dead = true;
    }
    for (TimerEntry* timer : state.timers) {
        timer->dead = true;
    }
    targets_.erase(found);
    hasDead_ = true;
    purgeDead();
}

void Scheduler::unscheduleAll()
{
    for (auto& entry : updates_) {
        entry->dead = true;
    }
    // Pending entries are marked too, or update() would merge them after the frame with a state
    // that is gone.
    for (auto& entry : pendingUpdates_) {
        entry->dead = true;
    }
    for (auto& entry : timers_) {
        entry->dead = true;
    }
    for (auto& entry : pendingTimers_) {
        entry->dead = true;
    }
    targets_.clear();
    hasDead_ = true;
    purgeDead();
}

// The pause flag goes with the state: a paused target that loses its last entry counts as unpaused
// when scheduled again.
void Scheduler::dropStateIfEmpty(Ref* target)
{
    auto found = targets_.find(target);
    if (found != targets_.end() && !found->second.update && found->second.timers.empty()) {
        targets_.erase(found);
    }
}

void Scheduler::pauseTarget(Ref* target)
{
    // A target with nothing scheduled has no state, so pausing it has no effect on what is
    // scheduled later.
    auto found = targets_.find(target);
    if (found != targets_.end()) {
        found->second.paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target)
{
    auto found = targets_.find(target);
    if (found != targets_.end()) {
        found->second.paused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    auto found = targets_.find(target);
    return found != targets_.end() && found->second.paused;
}

void Scheduler::update(float dt)
{
    dt *= timeScale_;
    // From here until the flag is cleared, additions go to the pending lists and purgeDead does
    // nothing.
    running_ = true;
    runUpdates(dt);
    runTimers(dt);
    running_ = false;
    for (auto& entry : pendingUpdates_) {
        // An entry can be removed in the same frame that added it. Dead ones stay behind and are
        // freed by the clear below.
        if (!entry->dead) {
            insertUpdate(entry.release());
        }
    }
    pendingUpdates_.clear();
    for (auto& entry : pendingTimers_) {
        if (!entry->dead) {
            timers_.push_back(std::move(entry));
        }
    }
    pendingTimers_.clear();
    purgeDead();
}

void Scheduler::runUpdates(float dt)
{
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* entry = updates_[i].get();
        // dead has to be tested first, because a dead entry's state may already be erased.
        if (entry->dead || entry->state->paused) {
            continue;
        }
        // Keep the target alive while it runs, even if it removes itself.
        Node* target = entry->target;
        target->retain();
        target->update(dt);
        target->release();
    }
}

void Scheduler::runTimers(float dt)
{
    for (size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry* entry = timers_[i].get();
        if (entry->dead || entry->state->paused) {
            continue;
        }
        entry->elapsed += dt;
        if (!ActionInterval::hasReached(entry->elapsed, entry->interval)) {
            continue;
        }
        // The callback gets the real time since it last fired. With an interval of 0.5 and frames
        // of 0.2 it fires on the third frame with 0.6; the 0.1 beyond the interval is dropped, and
        // a timer fires at most once per frame.
        float elapsed = entry->interval > 0 ? entry->elapsed : dt;
        entry->elapsed = 0;
        Ref* target = entry->target;
        // The callback may unschedule or replace itself: run a copy.
        std::function<void(float)> callback = entry->callback;
        // Removed before the call, so the callback can schedule the same key again as a new timer.
        // The entry stays in memory, as purging waits for the end of the frame.
        if (entry->repeatOnce) {
            unschedule(entry->key, target);
        }
        target->retain();
        callback(elapsed);
        target->release();
    }
}

void Scheduler::purgeDead()
{
    // During a frame the run loops hold indexes and pointers into these lists, so the sweep is
    // left to the end of update().
    if (running_ || !hasDead_) {
        return;
    }
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& e) { return e->dead; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& e) { return e->dead; }),
                  timers_.end());
    hasDead_ = false;
}

}  // namespace engine
