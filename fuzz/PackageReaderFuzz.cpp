// Feeds arbitrary bytes to PackageReader and reads everything it agrees to open. Besides the
// sanitizers' checks, whatever the reader hands back must hold what its callers rely on; anything
// else aborts so the fuzzer keeps the input.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/assets/ByteReader.h"
#include "platform/assets/PackageReader.h"

using rr::fuzz::Require;

namespace {

bool Printable(const std::string& text, bool allowEmpty) {
    return (allowEmpty || !text.empty()) && text.size() <= 255 &&
           rr::ByteReader::ValidText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void CheckSprite(const rr::SpriteFrame& s) {
    Require(s.atlas != nullptr && Printable(s.name, false));
    const rr::Atlas& atlas = *s.atlas;
    Require(s.width > 0 && s.height > 0 && s.x + s.width <= atlas.width && s.y + s.height <= atlas.height);
    Require(std::isfinite(s.pixelsPerUnit) && s.pixelsPerUnit > 0.0f);
    // The pixels are inflated only when asked for; a damaged stream must say so, and a sound one
    // must be exactly the atlas's size.
    std::vector<std::uint8_t> scratch;
    std::string error;
    const std::uint8_t* rgba = atlas.Pixels(scratch, error);
    if (rgba == nullptr) {
        Require(!error.empty());
        return;
    }
    Require(scratch.size() == static_cast<std::size_t>(atlas.width) * atlas.height * 4);
    // Touch the frame's last pixel: a frame reaching past its atlas shows up here under ASan too.
    std::size_t last = (static_cast<std::size_t>(s.y + s.height - 1) * atlas.width + s.x + s.width - 1) * 4;
    volatile std::uint8_t alpha = rgba[last + 3];
    (void)alpha;
}

void CheckClip(const rr::AnimationClip& c) {
    Require(Printable(c.name, false) && std::isfinite(c.length) && c.length >= 0.0f);
    for (const rr::SpriteFrameRef& s : c.sprites) {
        Require(s != nullptr);
        CheckSprite(*s);
    }
    for (const rr::AnimationTrack& t : c.tracks) {
        Require(Printable(t.path, true) &&
                static_cast<std::uint8_t>(t.property) < rr::kAnimatedPropertyCount);
        for (std::size_t k = 0; k < t.keys.size(); ++k) {
            Require(std::isfinite(t.keys[k].time) && std::isfinite(t.keys[k].value));
            Require(k == 0 || t.keys[k - 1].time <= t.keys[k].time);
            if (t.property == rr::AnimatedProperty::SpriteFrame) {
                Require(t.keys[k].value >= 0.0f && t.keys[k].value < static_cast<float>(c.sprites.size()));
            }
        }
        (void)t.Sample(c.length * 0.5f);
    }
    for (std::size_t e = 0; e < c.events.size(); ++e) {
        Require(Printable(c.events[e].functionName, false) && std::isfinite(c.events[e].time));
        Require(e == 0 || c.events[e - 1].time <= c.events[e].time);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rr::PackageReader reader;
    std::string error;
    if (!reader.Open(std::vector<std::uint8_t>(data, data + size), error)) {
        Require(!error.empty());
        return 0;
    }
    std::vector<rr::SpriteFrameRef> sprites;
    if (reader.ReadAllSprites(sprites, error)) {
        for (const rr::SpriteFrameRef& s : sprites) {
            CheckSprite(*s);
        }
    }
    std::vector<rr::AnimationClipRef> clips;
    if (reader.ReadAllClips(clips, error)) {
        for (const rr::AnimationClipRef& c : clips) {
            CheckClip(*c);
        }
    }
    // One by name too: the single-clip path must agree with reading them all.
    for (const rr::PackageReader::Entry& e : reader.Entries()) {
        rr::AnimationClipRef clip;
        if (e.kind == rr::PackageFormat::Kind::Clip && reader.ReadClip(e.name, clip, error)) {
            CheckClip(*clip);
        }
    }
    return 0;
}
