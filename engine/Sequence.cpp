/*
 * Plays two finite actions back to back by mapping its own progress from 0 to 1 onto the progress
 * of whichever child is due. Longer lists become nested pairs, so playback deals with just two
 * slots. startWithTarget has to run before update: it works out where the first action ends and
 * marks that no child has started. update then starts, finishes and switches children, and stop
 * ends the one it reached last.
 */
#include "engine/Sequence.h"

#include <algorithm>

#include "engine/ActionInstant.h"
#include "engine/Log.h"

namespace engine {

namespace {

// An action that does nothing, to pad a one-action sequence.
class NoAction : public ActionInstant {
protected:
    void execute() override {}
};

}  // namespace

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    Sequence* sequence = new Sequence();
    return autoreleased(sequence, sequence->initWithTwoActions(first, second));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> given;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            break;
        }
        given.push_back(action);
    }
    if (given.empty()) {
        log("Sequence::create: no actions given");
        return nullptr;
    }
    if (given.size() == 1) {
        NoAction* padding = new NoAction();
        padding->autorelease();
        return createWithTwoActions(given[0], padding);
    }
    Sequence* sequence = createWithTwoActions(given[0], given[1]);
    // The result so far becomes the first half of the next pair: a, b, c turns into ((a, b), c). A
    // failed step yields null and ends the loop.
    for (size_t i = 2; i < given.size() && sequence; ++i) {
        sequence = createWithTwoActions(sequence, given[i]);
    }
    return sequence;
}

bool Sequence::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    if (!first || !second) {
        log("Sequence: needs two actions");
        return false;
    }
    initWithDuration(first->getDuration() + second->getDuration());
    actions_[0] = first;
    actions_[1] = second;
    return true;
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    float duration = getDuration();
    firstDuration_ = actions_[0]->getDuration();
    // Durations 1 and 3 give 0.25. A total length of 0 gives 0 instead of a division by zero.
    split_ = duration > 0 ? firstDuration_ / duration : 0;
    last_ = -1;
}

void Sequence::stop()
{
    if (last_ >= 0) {
        actions_[last_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    int found;
    float localT;
    if (!hasReached(t * getDuration(), firstDuration_)) {
        found = 0;
        localT = t / split_;
    } else {
        found = 1;
        // With a split of 0.25, t = 0.5 gives 0.25 / 0.75, a third of the second action. A split
        // of 1 leaves no span to divide by, so the second action goes straight to its end.
        localT = split_ >= 1 ? 1 : std::max(0.0f, t - split_) / (1 - split_);
    }
    if (found == 1 && last_ != 1) {
        // Finish the first action before the second begins.
        if (last_ == -1) {
            // A long frame can pass the whole first action before it was started; starting it here
            // lets its end state still be applied.
            actions_[0]->startWithTarget(target_);
        }
        actions_[0]->update(1);
        actions_[0]->stop();
    }
    if (found == last_ && actions_[found]->isDone()) {
        return;
    }
    if (found != last_) {
        actions_[found]->startWithTarget(target_);
    }
    last_ = found;
    actions_[found]->update(localT);
}

}  // namespace engine
