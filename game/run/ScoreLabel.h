#pragma once
// A label that shows, when it starts, the last run's score or the best score of the current mode.

#include "platform/engine/Behaviour.h"

namespace rr {

class ScoreLabel : public Behaviour {
public:
    enum class Shows { LastScore, BestScore };
    Shows shows = Shows::LastScore;

protected:
    void Start() override;
};

}  // namespace rr
