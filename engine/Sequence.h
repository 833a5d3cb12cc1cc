#pragma once

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs actions one after the other. Every action of the sequence completes,
// even when one frame covers several of them.
class Sequence : public ActionInterval {
public:
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // The list ends at its first null entry; an empty list gives nullptr.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> actions_[2];
    // Taken at the start, so that an update reads the first action only
    // while it runs.
    float firstDuration_ = 0;
    float split_ = 0;
    int last_ = -1;
};

}  // namespace engine
