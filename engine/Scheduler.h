#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class Ref;

// Per-frame callbacks: node updates ordered by priority (lower first, stable
// among equals), then keyed callbacks with an interval. Callbacks may
// unschedule themselves or others and schedule new ones (they start next
// frame). Paused targets are skipped.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // interval 0 runs every frame; otherwise when at least interval seconds
    // have passed, with the time since the last call. repeatOnce removes the
    // callback after its first call. Rescheduling a key replaces the interval.
    void schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                  bool paused, bool repeatOnce = false);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Scales the delta of every frame (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct UpdateEntry;
    struct TimerEntry;
    struct TargetState;

    TargetState& stateFor(Ref* target, bool paused);
    void insertUpdate(UpdateEntry* entry);
    void runUpdates(float dt);
    void runTimers(float dt);
    void purgeDead();
    void dropStateIfEmpty(Ref* target);

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    std::vector<std::unique_ptr<TimerEntry>> pendingTimers_;
    std::unordered_map<const Ref*, TargetState> targets_;
    float timeScale_ = 1;
    bool running_ = false;
    bool hasDead_ = false;
};

}  // namespace engine
