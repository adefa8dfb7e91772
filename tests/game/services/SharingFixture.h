/*
 * Lets a test drive the sharing actions step by step: a press asks for a capture, AnswerCaptures
 * supplies it, and further frames let the action find the picture and pass it on. Tests therefore
 * step a frame between the press and the answer, and more after it. The other helpers read the
 * outcome from the share service, the link opener, the written file and the trace.
 */
#pragma once
// A bare scene holding the two share actions, with the run loop's capture step played by the test:
// AnswerCaptures gives every waiting capture a small picture, as a windowed backend would.

#include <fstream>
#include <iterator>
#include <string>

#include "game/services/NativeSharing.h"
#include "game/services/Share.h"
#include "platform/services/LocalShareService.h"
#include "platform/services/ScriptedUrlOpener.h"
#include "tests/support/GameFixture.h"

namespace rr::test {

class SharingFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("GameOver", [this](Scene& scene) {
            GameObject& holder = scene.CreateObject("Sharer");
            nativeSharing = &holder.AddComponent<NativeSharing>();
            share = &holder.AddComponent<Share>();
        });
        Boot();
        LoadScene("GameOver");
        StepFrames(1);
    }
    void AnswerCaptures() {
        engine().capture.TakeRequested(
            [](Atlas& pixels, std::string&) {
                pixels.width = 9;
                pixels.height = 16;
                // The buffer has to match the size above: 9 x 16 pixels of 4 bytes, 576 in all.
                pixels.rgba.assign(9 * 16 * 4, 128);
                return true;
            },
            engine().log);
    }
    // This cast and the next are unchecked and rely on the engine of these runs using exactly
    // these services.
    LocalShareService& Sheets() { return static_cast<LocalShareService&>(engine().Sharing()); }
    ScriptedUrlOpener& Opener() { return static_cast<ScriptedUrlOpener&>(engine().Links()); }
    static std::string Contents(const std::filesystem::path& file) {
        // Binary mode keeps the bytes as they are, for comparing pictures; a file that cannot be
        // opened gives an empty string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Logged(const std::string& words) {
        for (const auto& line : TraceEvents("log")) {
            if (line["text"].get<std::string>().find(words) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Both are set by the scene builder and owned by the scene's object, so they are null until
    // the scene is loaded.
    NativeSharing* nativeSharing = nullptr;
    Share* share = nullptr;
};

}  // namespace rr::test
