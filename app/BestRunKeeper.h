#pragma once
// Keeps the best run of each mode (normal, turbo) as a recording in the data folder's Replays
// folder: when a run has ended (the "GameOver" scene has become the active one) and its score beats
// the kept run of its mode, the session so far is written as that mode's best run; `--replay` plays
// it from the game's start to that run's end. Nothing reaches the game's log or trace, so a session
// and its replay trace the same; a failed write is said on standard error and the old file stays.

#include <filesystem>
#include <string>

#include "platform/replay/Recording.h"

namespace rr {

class Engine;

class BestRunKeeper {
public:
    BestRunKeeper(const std::filesystem::path& dataFolder, std::string gameVersion)
        : folder(dataFolder / "Replays"), version(std::move(gameVersion)) {}

    static std::string FileName(const std::string& mode) { return "best-" + mode + ".rrreplay"; }

    // Call after each frame with the session recorded so far.
    void AfterFrame(const Engine& engine, const Recording& session);

private:
    void Offer(const std::string& mode, std::int32_t score, const Recording& session) const;

    std::filesystem::path folder;
    std::string version;
    std::string lastScene;
};

}  // namespace rr
