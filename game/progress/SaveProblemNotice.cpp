/*
 * Each frame Update first takes down a banner whose time is up, then polls the preferences store
 * and turns a problem not yet told into a banner text and one trace event.
 */
#include "game/progress/SaveProblemNotice.h"

#include "game/localization/LocalizationManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

const char* TraceName(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::DiskFull:
            return "disk_full";
        case SaveProblem::ReadOnly:
            return "read_only";
        case SaveProblem::Unavailable:
            return "unavailable";
        case SaveProblem::None:
            break;
    }
    return "none";
}

}  // namespace

const char* SaveProblemNotice::TextKey(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::DiskFull:
            return "save_failed_full";
        case SaveProblem::ReadOnly:
            return "save_failed_readonly";
        case SaveProblem::Unavailable:
        case SaveProblem::None:
            break;
    }
    return "save_failed_other";
}

void SaveProblemNotice::Awake() {
    // The told flags live in this object, so losing it with a scene would announce the same
    // trouble again.
    engine().KeepAcrossSceneLoads(gameObject());
    if (banner != nullptr) {
        banner->SetActive(false);
    }
}

void SaveProblemNotice::Update() {
    double now = engine().time.RealTime();
    // Must come before the early return below, or a lasting problem already told would keep the
    // banner up.
    if (hideAt >= 0.0 && now >= hideAt) {
        hideAt = -1.0;
        if (banner != nullptr) {
            banner->SetActive(false);
        }
    }
    SaveProblem problem = engine().prefs.Problem();
    // The enum value is the index, so it must stay below the size of told, 4.
    auto index = static_cast<std::size_t>(problem);
    if (problem == SaveProblem::None || told[index]) {
        return;
    }
    told[index] = true;
    if (messageText != nullptr) {
        messageText->text = LocalizationManager::TextOf(TextKey(problem));
    }
    if (banner != nullptr) {
        banner->SetActive(true);
    }
    // A different problem restarts the time: told at 10.0 and 13.0, the banner hides at 19.0.
    hideAt = now + shownSeconds;
    engine().trace.Emit("save_problem", {{"problem", TraceName(problem)}});
}

}  // namespace rr
