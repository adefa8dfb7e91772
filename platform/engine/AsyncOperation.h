#pragma once
// A background scene load. Reading takes progress from 0 to 0.9; a load whose activation is held
// back waits there until allowSceneActivation is set, then the scene switches and progress is 1.

namespace rr {

struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

}  // namespace rr
