/*
 * Writes small packages in memory, reads them back, and checks that values survive and that damage
 * is refused with a reason. Sample builds a model, Model::Write turns it into bytes, and
 * FirstError runs those bytes through the reader up to and including the pixels. Damage enters in
 * two ways: a model is spoiled before writing, or finished bytes are patched at places found by
 * walking the index. The patches depend on the byte layout and on the order in which Write adds
 * its entries, so a change to either must be carried through here.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/PackageReader.h"
#include "platform/assets/PackageWriter.h"

namespace rr::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What a package holds before writing, so a case can spoil one detail and write it anyway.
struct Model {
    // Sprites point at these atlases and clips point at the sprites, so whatever a sprite or clip
    // refers to must also be in its own list when the model is written.
    std::vector<std::shared_ptr<Atlas>> atlases;
    std::vector<std::shared_ptr<SpriteFrame>> sprites;
    std::vector<std::shared_ptr<AnimationClip>> clips;

    // Relies on Sample putting Swim first in the list.
    AnimationClip& Swim() { return *clips[0]; }

    Bytes Write() const {
        // The order sets the entry numbers the damage cases use. For Sample these are atlas0 and
        // atlas1 at 0 and 1, three sprites from 2 to 4, then Swim at 5 and Idle at 6.
        PackageWriter writer;
        for (const auto& a : atlases) {
            writer.AddAtlas(a);
        }
        for (const auto& s : sprites) {
            writer.AddSprite(s);
        }
        for (const auto& c : clips) {
            writer.AddClip(c);
        }
        std::string error;
        Bytes bytes = writer.Build(error);
        // The writer is expected to accept spoiled models too, so that the refusal under test
        // comes from the reader.
        EXPECT_EQ(error, "");
        return bytes;
    }
};

std::shared_ptr<Atlas> MakeAtlas(std::uint16_t w, std::uint16_t h, std::uint8_t seed) {
    auto atlas = std::make_shared<Atlas>();
    atlas->width = w;
    atlas->height = h;
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h * 4; ++i) {
        // Values climb by 7 and wrap at 256, so neighbouring bytes differ. With seed 200 the ninth
        // byte is 200 + 56, which is stored as 0.
        atlas->rgba.push_back(static_cast<std::uint8_t>(seed + i * 7));
    }
    return atlas;
}

std::shared_ptr<SpriteFrame> MakeSprite(std::string name, std::shared_ptr<Atlas> atlas, std::uint16_t x,
                                        std::uint16_t y, std::uint16_t w, std::uint16_t h, glm::vec2 pivot,
                                        float ppu) {
    auto s = std::make_shared<SpriteFrame>();
    s->name = std::move(name);
    s->atlas = std::move(atlas);
    s->x = x;
    s->y = y;
    s->width = w;
    s->height = h;
    s->pivot = pivot;
    s->pixelsPerUnit = ppu;
    return s;
}

// A small valid package with shared and separate atlases, a name outside ASCII, several kinds of
// track, and one clip left almost at its defaults.
Model Sample() {
    Model m;
    m.atlases = {MakeAtlas(4, 3, 1), MakeAtlas(2, 2, 200)};
    // SpriteB ends exactly at the right and bottom edges of the 4x3 atlas (2 + 2 and 1 + 2), so
    // moving it by one pixel is enough to put it outside.
    m.sprites = {MakeSprite("SpriteA", m.atlases[0], 0, 0, 2, 3, {0.25f, 0.75f}, 100.0f),
                 MakeSprite("SpriteB", m.atlases[0], 2, 1, 2, 2, {0.5f, 0.5f}, 64.0f),
                 MakeSprite("Sprit\xC3\xA9", m.atlases[1], 0, 0, 2, 2, {0.0f, 1.0f}, 128.0f)};
    auto swim = std::make_shared<AnimationClip>();
    swim->name = "Swim";
    swim->length = 0.6f;
    swim->loop = true;
    // Listed in the opposite order to the package, so a reader that confused a clip's own frame
    // numbers with the package's sprite numbers would be caught.
    swim->sprites = {m.sprites[1], m.sprites[0]};
    swim->tracks = {{"", AnimatedProperty::SpriteFrame, {{0.0f, 0.0f}, {0.3f, 1.0f}}},
                    {"Body/Fin", AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.3f, 1.06f}, {0.6f, 1.0f}}},
                    {"Shield", AnimatedProperty::Active, {{0.0f, 1.0f}, {0.5f, 0.0f}}}};
    swim->events = {{0.15f, "ApplyThrust"}, {0.45f, "RemoveThrust"}};
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    m.clips = {swim, idle};
    return m;
}

// The first reason the reader gives for refusing the bytes, or "" when it reads all of them,
// pixels included (those are inflated only when asked for).
std::string FirstError(Bytes bytes) {
    PackageReader reader;
    std::string error;
    std::vector<SpriteFrameRef> sprites;
    std::vector<AnimationClipRef> clips;
    // The steps stop at the first failure, which keeps the error of the step that refused the
    // bytes.
    if (!reader.Open(std::move(bytes), error) || !reader.ReadAllSprites(sprites, error) ||
        !reader.ReadAllClips(clips, error)) {
        // A refusal without a message gets a text of its own, because an empty result would pass
        // for success.
        return error.empty() ? "(refused without a reason)" : error;
    }
    // Atlases are reached through the sprites that use them, so one without a sprite would not be
    // inflated here; in Sample both have one.
    for (const SpriteFrameRef& sprite : sprites) {
        std::vector<std::uint8_t> scratch;
        if (sprite->atlas->Pixels(scratch, error) == nullptr) {
            return error.empty() ? "(pixels refused without a reason)" : error;
        }
    }
    return "";
}

// Stores the low byte first, so 0x1234 becomes 34 12. The checked at() throws if a patch falls
// outside the bytes instead of writing past them.
void PutU16(Bytes& b, std::size_t at, std::uint16_t v) {
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
// The low half goes first, matching the byte order that GetU32 reads.
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    PutU16(b, at, static_cast<std::uint16_t>(v));
    PutU16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
std::uint32_t GetU32(const Bytes& b, std::size_t at) {
    // The top byte is widened before its shift, because shifting it by 24 as a signed int could
    // run into the sign bit.
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
           (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

// Where index entry `i`'s offset field sits (its size follows); walks the index as written.
std::size_t OffsetField(const Bytes& b, std::size_t i) {
    // Entries start after the 16-byte header. Each has a kind byte, a name length byte, the name,
    // a four-byte offset and a four-byte size. For entry 0, "atlas0", the offset field is at 16 +
    // 2 + 6 = 24, and entry 1 starts at 32.
    std::size_t at = 16;
    for (std::size_t k = 0; k < i; ++k) {
        at += 2 + b.at(at + 1) + 8;
    }
    return at + 2 + b.at(at + 1);
}

// Finds an entry through the reader itself, so the bytes must still open. Patches therefore look
// places up before they damage anything.
std::size_t EntryIndex(const Bytes& b, std::string_view name) {
    PackageReader reader;
    std::string error;
    EXPECT_TRUE(reader.Open(b, error)) << error;
    for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
        if (reader.Entries()[i].name == name) {
            return i;
        }
    }
    ADD_FAILURE() << "no entry " << name;
    // The failure is already recorded; 0 merely lets the caller carry on with a valid entry
    // number.
    return 0;
}

// Offsets count from the start of the file, so the result can be used directly as a position in
// the bytes.
std::size_t BodyOf(const Bytes& b, std::string_view name) {
    return GetU32(b, OffsetField(b, EntryIndex(b, name)));
}

TEST(PackageRoundTripTest, ReadsBackEveryValueWritten) {
    Model model = Sample();
    PackageReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(model.Write(), error)) << error;
    std::vector<SpriteFrameRef> sprites;
    ASSERT_TRUE(reader.ReadAllSprites(sprites, error)) << error;
    ASSERT_EQ(sprites.size(), model.sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteFrame& want = *model.sprites[i];
        const SpriteFrame& got = *sprites[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.name, want.name);
        // Tying the fields compares the whole rectangle in one check.
        EXPECT_EQ(std::tie(got.x, got.y, got.width, got.height),
                  std::tie(want.x, want.y, want.width, want.height));
        EXPECT_EQ(got.pivot, want.pivot);
        EXPECT_EQ(got.pixelsPerUnit, want.pixelsPerUnit);
        ASSERT_NE(got.atlas, nullptr);
        EXPECT_EQ(std::tie(got.atlas->width, got.atlas->height),
                  std::tie(want.atlas->width, want.atlas->height));
        EXPECT_FALSE(got.atlas->HoldsPixels()) << "pixels stay packed until asked for";
        std::vector<std::uint8_t> scratch;
        const std::uint8_t* pixels = got.atlas->Pixels(scratch, error);
        ASSERT_NE(pixels, nullptr) << error;
        // The length comes from the model, since the reader hands back a bare pointer.
        EXPECT_EQ(Bytes(pixels, pixels + want.atlas->rgba.size()), want.atlas->rgba);
    }
    // Compares pointers, not contents: SpriteA and SpriteB must refer to the same atlas object.
    EXPECT_EQ(sprites[0]->atlas, sprites[1]->atlas) << "frames of one atlas share its pixels";

    std::vector<AnimationClipRef> clips;
    ASSERT_TRUE(reader.ReadAllClips(clips, error)) << error;
    ASSERT_EQ(clips.size(), model.clips.size());
    for (std::size_t c = 0; c < clips.size(); ++c) {
        const AnimationClip& want = *model.clips[c];
        const AnimationClip& got = *clips[c];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.length, want.length);
        EXPECT_EQ(got.loop, want.loop);
        ASSERT_EQ(got.sprites.size(), want.sprites.size());
        for (std::size_t s = 0; s < got.sprites.size(); ++s) {
            EXPECT_EQ(got.sprites[s]->name, want.sprites[s]->name);
        }
        ASSERT_EQ(got.tracks.size(), want.tracks.size());
        for (std::size_t t = 0; t < got.tracks.size(); ++t) {
            EXPECT_EQ(got.tracks[t].path, want.tracks[t].path);
            EXPECT_EQ(got.tracks[t].property, want.tracks[t].property);
            ASSERT_EQ(got.tracks[t].keys.size(), want.tracks[t].keys.size());
            for (std::size_t k = 0; k < got.tracks[t].keys.size(); ++k) {
                EXPECT_EQ(got.tracks[t].keys[k].time, want.tracks[t].keys[k].time);
                EXPECT_EQ(got.tracks[t].keys[k].value, want.tracks[t].keys[k].value);
            }
        }
        ASSERT_EQ(got.events.size(), want.events.size());
        for (std::size_t e = 0; e < got.events.size(); ++e) {
            EXPECT_EQ(got.events[e].time, want.events[e].time);
            EXPECT_EQ(got.events[e].functionName, want.events[e].functionName);
        }
    }

    AnimationClipRef swim;
    ASSERT_TRUE(reader.ReadClip("Swim", swim, error)) << error;
    // Swim's first frame is SpriteB, the package's second sprite, hence the different indices.
    // This too compares pointers, so a separate ReadClip call must reuse the frames already read.
    EXPECT_EQ(swim->sprites[0], sprites[1]) << "a clip's frames are the package's frames";
    AnimationClipRef none;
    // The name begins with that of a real clip, so a lookup that matched on a prefix would wrongly
    // succeed.
    EXPECT_FALSE(reader.ReadClip("Swimming", none, error));
    EXPECT_NE(error.find("no clip named \"Swimming\""), std::string::npos) << error;
}

TEST(PackageRoundTripTest, RefusesDamagedPackagesWithAReason) {
    const Bytes valid = Sample().Write();
    // The undamaged package must pass first, otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_EQ(FirstError(valid), "");
    // Changes bytes after writing, for damage to the header, the index or references. Working on a
    // copy keeps the cases independent.
    auto patched = [&](const std::function<void(Bytes&)>& patch) {
        Bytes b = valid;
        patch(b);
        return b;
    };
    // Changes the model before writing, for bad values inside an otherwise well-formed package
    // with correct offsets and sizes.
    auto spoiled = [](const std::function<void(Model&)>& spoil) {
        Model m = Sample();
        spoil(m);
        return m.Write();
    };
    // Renames the first sprite, which is entry 2 because two atlases come before it; that is why
    // the name cases expect that number.
    auto spriteNamed = [&](std::string name) {
        return spoiled([name](Model& m) { m.sprites[0]->name = name; });
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Bytes bytes;
        std::string reason;
    };
    // Reasons are matched as parts of the message. The fixed distances follow the layout of a
    // body: an atlas has its unpacked size at 4 and its stream at 8, a sprite starts with its
    // atlas number, and a clip's first sprite number is at 7. The duplicate-name case steps back 7
    // from entry 3's offset field because "SpriteB" is 7 bytes long, the same as the name copied
    // over it.
    const Case cases[] = {
        {"empty file", {}, "bad magic"},
        {"bad magic", patched([](Bytes& b) { b[3] = 'X'; }), "bad magic"},
        {"wrong version", patched([](Bytes& b) { PutU16(b, 4, 2); }), "unsupported package version 2"},
        {"header only", Bytes(valid.begin(), valid.begin() + 12), "truncated header"},
        {"count larger than the index", patched([](Bytes& b) { PutU32(b, 8, GetU32(b, 8) + 1); }),
         "index entry 7 is damaged"},
        {"huge count", patched([](Bytes& b) { PutU32(b, 8, 0xFFFFFFFFu); }), "index larger than the file"},
        {"index past the end", patched([](Bytes& b) { PutU32(b, 12, static_cast<std::uint32_t>(b.size())); }),
         "index larger than the file"},
        {"unknown kind", patched([](Bytes& b) { b[16] = 9; }), "unknown kind 9"},
        {"offset past the end",
         patched([](Bytes& b) { PutU32(b, OffsetField(b, 3), static_cast<std::uint32_t>(b.size() + 1)); }),
         "entry \"SpriteB\" points outside the file"},
        {"offset into the index", patched([](Bytes& b) { PutU32(b, OffsetField(b, 0), 16); }),
         "entry \"atlas0\" points outside the file"},
        {"offset plus size wraps", patched([](Bytes& b) {
             std::size_t at = OffsetField(b, 2);
             // The size field follows the offset. This value makes their sum 2^32 + 1, which wraps
             // to 1 in 32 bits, so a bounds check that adds them at that width would let the entry
             // through.
             PutU32(b, at + 4, 0xFFFFFFFFu - GetU32(b, at) + 2);
         }),
         "entry \"SpriteA\" points outside the file"},
        {"duplicate names", patched([](Bytes& b) { std::memcpy(&b[OffsetField(b, 3) - 7], "SpriteA", 7); }),
         "entry \"SpriteA\" appears twice"},
        {"bad zlib stream", patched([](Bytes& b) { b[BodyOf(b, "atlas0") + 8] ^= 0xFF; }),
         "atlas \"atlas0\" pixels are damaged"},
        {"zlib stream cut short", patched([](Bytes& b) {
             std::size_t at = OffsetField(b, 0) + 4;
             // Shortens the recorded size by the four bytes of zlib's closing checksum while the
             // file keeps its length, so the index still looks sound and inflating has to notice.
             PutU32(b, at, GetU32(b, at) - 4);
         }),
         "atlas \"atlas0\" pixels are damaged"},
        {"atlas size against its pixels", patched([](Bytes& b) { PutU32(b, BodyOf(b, "atlas1") + 4, 15); }),
         "atlas \"atlas1\" has a bad size"},
        {"sprite of a missing atlas", patched([](Bytes& b) { PutU16(b, BodyOf(b, "SpriteA"), 2); }),
         "refers to atlas 2, which does not exist"},
        {"sprite outside its atlas", spoiled([](Model& m) { m.sprites[1]->x = 3; }),
         "sprite \"SpriteB\" lies outside its atlas"},
        {"empty sprite", spoiled([](Model& m) { m.sprites[1]->height = 0; }),
         "sprite \"SpriteB\" lies outside its atlas"},
        {"zero pixels per unit", spoiled([](Model& m) { m.sprites[2]->pixelsPerUnit = 0.0f; }), "is damaged"},
        {"clip referencing a missing sprite", patched([](Bytes& b) { PutU16(b, BodyOf(b, "Swim") + 7, 3); }),
         "clip \"Swim\": clip refers to sprite 3, which does not exist"},
        {"NaN clip length", spoiled([nan](Model& m) { m.Swim().length = nan; }), "clip \"Swim\" is damaged"},
        {"NaN key value", spoiled([nan](Model& m) { m.Swim().tracks[1].keys[1].value = nan; }),
         "clip \"Swim\" is damaged"},
        {"infinite pivot",
         spoiled([](Model& m) { m.sprites[0]->pivot.x = std::numeric_limits<float>::infinity(); }),
         "sprite \"SpriteA\" is damaged"},
        {"negative length", spoiled([](Model& m) { m.Swim().length = -1.0f; }), "clip \"Swim\" is damaged"},
        {"descending key times", spoiled([](Model& m) { m.Swim().tracks[1].keys[2].time = 0.2f; }),
         "clip \"Swim\" is damaged"},
        {"descending event times", spoiled([](Model& m) { m.Swim().events[1].time = 0.1f; }),
         "clip \"Swim\" is damaged"},
        {"sprite key past the clip's sprites",
         spoiled([](Model& m) { m.Swim().tracks[0].keys[1].value = 2.0f; }), "clip \"Swim\" is damaged"},
        {"unknown property",
         spoiled([](Model& m) { m.Swim().tracks[2].property = AnimatedProperty{kAnimatedPropertyCount}; }),
         "clip \"Swim\" is damaged"},
        {"bytes after a clip", patched([](Bytes& b) {
             // Idle is the last entry written, so a byte added at the end of the file comes
             // straight after its body.
             b.push_back(0);
             std::size_t at = OffsetField(b, EntryIndex(b, "Idle")) + 4;
             // Enlarging the recorded size by one takes the extra byte into the clip, which must
             // be used up exactly when it is read.
             PutU32(b, at, GetU32(b, at) + 1);
         }),
         "clip \"Idle\" is damaged"},
        {"empty event name", spoiled([](Model& m) { m.Swim().events[0].functionName = ""; }),
         "clip \"Swim\" is damaged"},
        {"non-UTF-8 event name", spoiled([](Model& m) { m.Swim().events[0].functionName = "Apply\xFF"; }),
         "clip \"Swim\" is damaged"},
        {"control character in a path", spoiled([](Model& m) { m.Swim().tracks[1].path = "Body\nFin"; }),
         "clip \"Swim\" is damaged"},
        {"name with a control character", spriteNamed("Sprite\x01"), "index entry 2 is damaged"},
        {"name with a stray continuation byte", spriteNamed("Sprite\x80"), "index entry 2 is damaged"},
        {"name with an impossible byte", spriteNamed("Sprite\xFF"), "index entry 2 is damaged"},
        {"name with a broken sequence", spriteNamed("Sprite\xC3\x28"), "index entry 2 is damaged"},
        {"name ending inside a sequence", spriteNamed("Sprite\xE2\x82"), "index entry 2 is damaged"},
        {"name with an overlong form", spriteNamed("Sprite\xC0\xAF"), "index entry 2 is damaged"},
        {"name with an overlong three-byte form", spriteNamed("Sprite\xE0\x80\xAF"),
         "index entry 2 is damaged"},
        {"name with a surrogate", spriteNamed("Sprite\xED\xA0\x80"), "index entry 2 is damaged"},
        {"name past U+10FFFF", spriteNamed("Sprite\xF4\x90\x80\x80"), "index entry 2 is damaged"},
    };
    for (const Case& c : cases) {
        std::string error = FirstError(c.bytes);
        // An accepted package gives an empty error, in which no reason can be found, so wrongly
        // accepted bytes fail here as well.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
}

TEST(PackageRoundTripTest, DamagedPixelsSurfaceWhenInflatedNotWhenRead) {
    Bytes bytes = Sample().Write();
    // The stream starts after the atlas's 8 bytes of size fields.
    std::size_t stream = BodyOf(bytes, "atlas0") + 8;
    bytes[stream + 4] ^= 0x5A;  // inside the deflate data, past the zlib header
    PackageReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(bytes, error)) << error;
    std::vector<SpriteFrameRef> sprites;
    std::vector<AnimationClipRef> clips;
    // Sprites and clips still read without trouble, because reading them does not inflate the
    // pixels.
    ASSERT_TRUE(reader.ReadAllSprites(sprites, error)) << error;
    ASSERT_TRUE(reader.ReadAllClips(clips, error)) << error;
    std::vector<std::uint8_t> scratch;
    EXPECT_EQ(sprites[0]->atlas->Pixels(scratch, error), nullptr);
    EXPECT_EQ(error, "atlas \"atlas0\" pixels are damaged");
    // Cleared so that the message below cannot show the first atlas's error.
    error.clear();
    // The third sprite uses atlas1, so damage to one atlas must not spread to another.
    EXPECT_NE(sprites[2]->atlas->Pixels(scratch, error), nullptr) << "the other atlas is sound: " << error;
}

TEST(PackageRoundTripTest, RefusesEveryTruncation) {
    const Bytes valid = Sample().Write();
    // Tries every seventh length, then single steps near the end, so the cut that loses just the
    // last byte is always included. For 100 bytes the lengths run 0, 7 and so on up to 98, then
    // 99.
    for (std::size_t size = 0; size < valid.size(); size += size + 7 < valid.size() ? 7 : 1) {
        EXPECT_NE(FirstError(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(size))), "")
            << "cut to " << size << " of " << valid.size() << " bytes";
    }
}

TEST(PackageRoundTripTest, AcceptsValidNamesOutsideAscii) {
    // Covers sequences of two, three and four bytes, the valid counterparts of the malformed names
    // refused above.
    for (const char* name : {"Caf\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x90\x9F", "\xEF\xBF\xBD"}) {
        Model m = Sample();
        // Uses the same entry as the refused names, so the encoding is what separates acceptance
        // from refusal.
        m.sprites[0]->name = name;
        EXPECT_EQ(FirstError(m.Write()), "") << name;
    }
}

}  // namespace
}  // namespace rr::test
