#pragma once

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    // The list ends at its first null entry; an empty list gives nullptr.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
};

}  // namespace engine
