#include "app/BestRunKeeper.h"

#include <iostream>

#include "game/progress/GameDataController.h"
#include "platform/engine/Engine.h"
#include "platform/replay/RecordingFile.h"

namespace rr {

void BestRunKeeper::AfterFrame(const Engine& engine, const Recording& session) {
    const std::string& scene = engine.scenes.ActiveSceneName();
    if (scene == lastScene) {
        return;
    }
    lastScene = scene;
    // The run was committed (its score submitted) before its "GameOver" was loaded.
    const GameDataController* data = GameDataController::instance;
    if (scene != "GameOver" || data == nullptr) {
        return;
    }
    Offer(data->GetFastModeStatus() ? "turbo" : "normal", data->GetCurrentScore(), session);
}

void BestRunKeeper::Offer(const std::string& mode, std::int32_t score, const Recording& session) const {
    if (session.start.script.size() > RecordingFile::kMaxTextBytes) {
        return;  // a recording could not hold it
    }
    const std::filesystem::path file = folder / FileName(mode);
    // A kept run that cannot be read (damaged, another version) is no best to keep.
    RecordingReadResult kept = RecordingFile::Load(file, version);
    if (kept.ok() && kept.recording.start.runScore >= score) {
        return;
    }
    Recording best = session;
    best.start.runMode = mode;
    best.start.runScore = score;
    std::string error;
    if (!RecordingFile::Save(file, best, error)) {
        std::cerr << "rillrunner: cannot keep the best " << mode << " run: " << error << "\n";
    }
}

}  // namespace rr
