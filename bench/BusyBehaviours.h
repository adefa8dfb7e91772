#pragma once
// The work of a frame besides physics in the engine benchmarks: objects updated every frame, and
// objects running two routines each (one every frame, one every quarter second).

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

namespace rr::bench {

class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += engine().time.DeltaTime(); }
};

class Pulser : public Behaviour {
public:
    int ticks = 0;
    void Start() override {
        StartRoutine("Tick", Tick());
        StartRoutine("Wait", Wait());
    }
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Wait() {
        for (;;) {
            co_await WaitSeconds{0.25};
            ++ticks;
        }
    }
};

}  // namespace rr::bench
