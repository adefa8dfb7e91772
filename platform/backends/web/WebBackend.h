#pragma once
// Browser backend: the page's canvas drawn with WebGL, the page's pointer, touch and keys, WebAudio
// fed by the engine's mixer, and the page's own clock. The page (web/shell/rillrunner.js) owns the
// browser side: it calls the exported frame, input and sound functions, and this class calls back
// into it to draw. The play area keeps its portrait shape and is fitted into any viewport by the page.
// Not: a window to close (the tab is closed instead), desktop screenshots (the page saves pictures).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/backends/Backend.h"
#include "platform/render/DrawList.h"

namespace rr {

class WebBackend : public Backend {
public:
    static constexpr int kSampleRate = 44100;

    bool Open(const BackendSettings& settings, Log& log, std::string& why) override;
    int DrawableWidth() const override { return drawableWidth; }
    int DrawableHeight() const override { return drawableHeight; }
    bool Attach(Engine& engine, std::string& why) override;
    bool BeginFrame(Engine& engine, double& frameSeconds) override;
    void Draw(const DrawList& list, std::int64_t frame) override;
    bool Screenshot(const std::filesystem::path& file, std::string& error) override;
    bool CapturePlayArea(Atlas& pixels, std::string& error) override;
    void EndFrame(Engine&) override {}
    void Close() override;

    // The real time the next frame covers, as the page's clock measured it.
    void SetFrameSeconds(double seconds) { nextFrameSeconds = seconds; }
    // Fills `frames` stereo frames for the page's sound output.
    void MixSound(float* out, int frames);

private:
    struct Vertex {
        float x, y;  // play-area pixels, y down
        float u, v;
        float r, g, b, a;
    };
    struct TextureEntry {
        std::weak_ptr<const Atlas> atlas;
        int id = 0;
    };

    int TextureOf(const SpriteFrame& frame);
    void UseTexture(int texture);
    void Flush();
    // One textured quad: corners in play-area pixels (y down) from the top left, clockwise.
    void Quad(int texture, const float (&corners)[8], float u0, float v0, float u1, float v1,
              const glm::vec4& color);
    void Rect(int texture, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
              const glm::vec4& color);
    void DrawSprite(const DrawList& list, const SpriteDrawItem& item);
    void DrawImage(const UiDrawItem& item);
    void DrawText(const UiDrawItem& item);

    Engine* engine = nullptr;
    AudioMixer mixer{kSampleRate};
    int drawableWidth = 0;
    int drawableHeight = 0;
    int width = 0;  // the play area
    int height = 0;
    double nextFrameSeconds = 1.0 / 60.0;
    std::map<const Atlas*, TextureEntry> textures;
    int nextTexture = 1;  // 0 is the page's white pixel, for plain rectangles
    int batchTexture = -1;
    std::vector<Vertex> vertices;  // kept between frames: steady play allocates nothing
};

}  // namespace rr
