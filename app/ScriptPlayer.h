#pragma once
// Plays a script into a running game: before each frame it carries out the commands that are due.
// A tap or key is pressed in the frame it is due and released in the next one, as a finger would.
// "ad" and "online" commands go to the engine's scripted ad service and connectivity probe. The
// interface answers "click" and "dump-ui" through the hooks it sets; without them those commands are
// logged and do nothing.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/Script.h"
#include "platform/input/InputEvent.h"

namespace rr {

class Engine;

class ScriptPlayer {
public:
    ScriptPlayer(Engine& engine, std::vector<ScriptCommand> commands);

    // frame and realTime are the values the coming frame will have.
    void BeforeFrame(std::int64_t frame, double realTime);
    bool Finished() const { return next == commands.size() && pendingReleases.empty(); }

    // Centre of the interface element at an object path, normalised (x from the left, y from the top).
    std::function<std::optional<glm::vec2>(std::string_view path)> findElementCentre;
    std::function<void()> dumpInterface;

private:
    bool Due(const ScriptCommand& command, std::int64_t frame, double realTime) const;
    void Run(const ScriptCommand& command);
    void RunAd(const ScriptCommand& command);
    void RunOnline(const ScriptCommand& command);
    void Pointer(InputEvent::Type type, float x, float y);

    Engine& engine;
    std::vector<ScriptCommand> commands;
    std::vector<bool> done;
    std::size_t next = 0;  // commands before this index have all run
    std::vector<InputEvent> pendingReleases;
};

}  // namespace rr
