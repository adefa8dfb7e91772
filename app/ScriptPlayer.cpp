/*
 * Carries out script commands against a running engine, pushing input events for some and calling
 * the engine or a hook for others. BeforeFrame has to be called ahead of each frame: it first
 * sends the releases left from the frame before, then hands the due commands to Run. A tap or key
 * leaves its release in pendingReleases for the next call. The done list and the next index
 * together remember what has run.
 */
#include "app/ScriptPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/replay/RecordingConnectivityProbe.h"
#include "platform/replay/ReplayConnectivityProbe.h"
#include "platform/services/ScriptedAdMediation.h"
#include "platform/services/ScriptedConnectivityProbe.h"

namespace rr {

// The parameter has been moved from by the time done is made, so the size is taken from the
// member. This relies on commands being declared before done.
ScriptPlayer::ScriptPlayer(Engine& engine, std::vector<ScriptCommand> commands)
    : engine(engine), commands(std::move(commands)), done(this->commands.size(), false) {}

bool ScriptPlayer::Due(const ScriptCommand& command, std::int64_t frame, double realTime) const {
    // A small tolerance so "1.0" is due in frame 60 at 60 frames per second.
    return command.atFrame ? frame >= command.frame : realTime + 1e-9 >= command.seconds;
}

void ScriptPlayer::BeforeFrame(std::int64_t frame, double realTime) {
    for (const InputEvent& release : pendingReleases) {
        engine.input.Push(release);
    }
    // Cleared before the commands run, because Run adds the releases meant for the next frame to
    // the same list.
    pendingReleases.clear();
    // Lines may come in any order; each runs once, in file order among those due together.
    for (std::size_t i = next; i < commands.size(); ++i) {
        if (!done[i] && Due(commands[i], frame, realTime)) {
            done[i] = true;
            Run(commands[i]);
        }
    }
    // The index stops at the first command still waiting. With times 5.0 and 1.0 the second runs
    // first and next stays 0; once the 5.0 line has run it jumps to 2.
    while (next < commands.size() && done[next]) {
        ++next;
    }
}

// The script measures y from the top and the engine from the bottom, hence the 1 - y: on a 1080 by
// 1920 screen, 0.5 0.25 becomes 540, 1440.
void ScriptPlayer::Pointer(InputEvent::Type type, float x, float y) {
    InputEvent event;
    event.type = type;
    event.position = {x * static_cast<float>(engine.screen.width),
                      (1.0f - y) * static_cast<float>(engine.screen.height)};
    // A press is led by a move to the same place, so the pointer is already there when it goes
    // down.
    if (type == InputEvent::Type::PointerDown) {
        engine.input.Push(InputEvent{InputEvent::Type::PointerMove, event.position, 0, Key::Back});
    }
    engine.input.Push(event);
}

void ScriptPlayer::RunAd(const ScriptCommand& command) {
    // Only the scripted service takes orders; the desktop's local video plays as it plays.
    auto* scripted = dynamic_cast<ScriptedAdMediation*>(&engine.Ads());
    if (scripted == nullptr || !scripted->Command(command.text)) {
        engine.log.Info("script line " + std::to_string(command.line) + ": the " +
                        std::string(engine.Ads().Name()) + " ad service does not take 'ad " + command.text +
                        "'");
    }
}

void ScriptPlayer::RunOnline(const ScriptCommand& command) {
    // Only the scripted probe takes orders; a real one asks the network. A recorded session's probe
    // is the one it wraps; a replay's gives the recorded answers and takes what its session's took.
    ConnectivityProbe* probe = &engine.Connectivity();
    // Unwrapping comes first, so that the checks below see the probe that gives the answers.
    if (auto* recording = dynamic_cast<RecordingConnectivityProbe*>(probe)) {
        probe = &recording->Inner();
    }
    if (auto* replaying = dynamic_cast<ReplayConnectivityProbe*>(probe);
        replaying != nullptr && replaying->TakesScript() &&
        ScriptedConnectivityProbe::IsAnswer(command.text)) {
        return;
    }
    auto* scripted = dynamic_cast<ScriptedConnectivityProbe*>(probe);
    if (scripted == nullptr || !scripted->Command(command.text)) {
        engine.log.Info("script line " + std::to_string(command.line) + ": the " +
                        std::string(engine.Connectivity().Name()) +
                        " connectivity probe does not take 'online " + command.text + "'");
    }
}

void ScriptPlayer::Run(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Tap: {
            Pointer(InputEvent::Type::PointerDown, command.x, command.y);
            // The release position is worked out now and not in the next frame, so it matches the
            // press even if the screen size changes in between.
            InputEvent release;
            release.type = InputEvent::Type::PointerUp;
            release.position = {command.x * static_cast<float>(engine.screen.width),
                                (1.0f - command.y) * static_cast<float>(engine.screen.height)};
            pendingReleases.push_back(release);
            break;
        }
        case Kind::Press:
            Pointer(InputEvent::Type::PointerDown, command.x, command.y);
            break;
        case Kind::Release:
            Pointer(InputEvent::Type::PointerUp, command.x, command.y);
            break;
        case Kind::Click: {
            // Looked up when the command runs, so the element has to be there at that moment; a
            // miss is logged and not tried again.
            std::optional<glm::vec2> centre =
                findElementCentre ? findElementCentre(command.text) : std::nullopt;
            if (!centre) {
                engine.log.Warning("script line " + std::to_string(command.line) +
                                   ": no interface element at " + command.text);
                break;
            }
            // The copy keeps the line number and becomes a tap at the centre, so a click gets the
            // same press and later release as a tap.
            ScriptCommand tap = command;
            tap.kind = Kind::Tap;
            tap.x = centre->x;
            tap.y = centre->y;
            Run(tap);
            break;
        }
        case Kind::Key: {
            engine.input.Push(InputEvent{InputEvent::Type::KeyDown, {}, 0, command.key});
            pendingReleases.push_back(InputEvent{InputEvent::Type::KeyUp, {}, 0, command.key});
            break;
        }
        case Kind::Pause:
            engine.SendApplicationPause(true);
            break;
        case Kind::Resume:
            engine.SendApplicationPause(false);
            break;
        case Kind::Quit:
            engine.Quit();
            break;
        case Kind::Clock:
            engine.device.ShiftClock(command.clockSeconds);
            break;
        case Kind::DumpUi:
            if (dumpInterface) {
                dumpInterface();
            }
            break;
        case Kind::Ad:
            RunAd(command);
            break;
        case Kind::Online:
            RunOnline(command);
            break;
    }
}

}  // namespace rr
