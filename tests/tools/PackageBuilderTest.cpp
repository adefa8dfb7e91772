/*
 * Runs the built packer as a separate process and judges it by its exit code, its output and the
 * files it leaves. Each test works in its own temporary folder, removed afterwards, while the
 * shared definition and drawings come from the RR_TOOLS_DATA folder. One test reads a built
 * package back through PackageReader and compares sprites, pixels and clips, another checks the
 * contact sheet, and the last feeds in a series of broken definitions and expects each to be
 * refused with a fitting message.
 */
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/PackageReader.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RunCommand.h"

namespace rr::test {
namespace {

using RunResult = CommandResult;

// Runs the built rrpack.
RunResult RunPack(const std::string& args) {
    // The arguments reach the shell unquoted and are split at spaces, so a path passed here must
    // contain none.
    return RunCommand(std::string(RR_PACK) + " " + args);
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error, because the first iterator
    // is then already at the end.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PackageBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeTempFolder("rr-pack"); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const char* name) const { return (folder / name).string(); }
    static std::string Data(const char* name) { return std::string(RR_TOOLS_DATA) + "/" + name; }

    std::filesystem::path folder;
};

TEST_F(PackageBuilderTest, BuildsAPackageTheReaderReads) {
    RunResult run = RunPack("build " + Data("tiny.json") + " " + Data("") + " " + Path("tiny"));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    PackageReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(ReadBytes(Path("tiny")), error)) << error;
    std::vector<SpriteFrameRef> sprites;
    ASSERT_TRUE(reader.ReadAllSprites(sprites, error)) << error;

    // Widths are the definition's world width times 64 px/unit; heights follow each drawing's aspect
    // (bar_b.svg has only a viewBox). The unused sprite is packed all the same.
    struct Expected {
        const char* name;
        int width;
        int height;
        glm::vec2 pivot;
    };
    // At 64 pixels a unit these widths stand for 1, 0.5 and 0.25 world units. The order counts
    // too, since sprites are compared by position.
    const Expected expected[] = {
        {"DotA", 64, 32, {0.5f, 0.0f}}, {"BarB", 32, 96, {0.5f, 0.5f}}, {"Unused", 16, 8, {0.5f, 0.5f}}};
    // Has to stop the test on a mismatch, because the loop below indexes `expected` with the
    // sprite's position.
    ASSERT_EQ(sprites.size(), std::size(expected));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteFrame& s = *sprites[i];
        EXPECT_EQ(s.name, expected[i].name);
        EXPECT_EQ(s.width, expected[i].width) << s.name;
        EXPECT_EQ(s.height, expected[i].height) << s.name;
        EXPECT_EQ(s.pivot, expected[i].pivot) << s.name;
        EXPECT_EQ(s.pixelsPerUnit, 64.0f) << s.name;
        for (std::size_t j = 0; j < i; ++j) {
            const SpriteFrame& o = *sprites[j];
            // Two sprites are apart when they lie in different atlases or leave at least 2 pixels
            // between them along one axis. A sprite 64 wide at x 0, for example, needs its
            // right-hand neighbour at x 66 or further, unless the two are already separated
            // vertically.
            bool apart = o.atlas != s.atlas || s.x >= o.x + o.width + 2 || o.x >= s.x + s.width + 2 ||
                         s.y >= o.y + o.height + 2 || o.y >= s.y + s.height + 2;
            EXPECT_TRUE(apart) << s.name << " and " << o.name << " overlap or touch";
        }
    }

    // dot_a.svg: opaque red on the left half, blue at half opacity on the right; stored straight RGBA.
    const SpriteFrame& dot = *sprites[0];
    std::vector<std::uint8_t> scratch;
    const std::uint8_t* rgba = dot.atlas->Pixels(scratch, error);
    ASSERT_NE(rgba, nullptr) << error;
    auto pixel = [&](int x, int y) {
        // The coordinates count from the sprite's own corner, so its place in the atlas is added
        // first, and a row is as long as the atlas, not the sprite. Each pixel takes 4 bytes.
        const std::uint8_t* p = &rgba[((dot.y + y) * dot.atlas->width + dot.x + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // Columns 10 and 50 lie well inside the two halves of the 64-pixel sprite, away from the seam
    // at 32 where the colours could blend.
    EXPECT_EQ(pixel(10, 16), (std::vector<int>{255, 0, 0, 255}));
    std::vector<int> blue = pixel(50, 16);
    EXPECT_EQ(blue[0], 0);
    EXPECT_EQ(blue[1], 0);
    // Colour multiplied by alpha would give a blue near 128 here, so a value near 255 shows that
    // the alpha is kept apart. The tolerance of 1 allows for rounding, as half of 255 is not a
    // whole number.
    EXPECT_NEAR(blue[2], 255, 1);
    EXPECT_NEAR(blue[3], 128, 1);

    std::vector<AnimationClipRef> clips;
    ASSERT_TRUE(reader.ReadAllClips(clips, error)) << error;
    ASSERT_EQ(clips.size(), 2u);
    const AnimationClip& pulse = *clips[0];
    EXPECT_EQ(pulse.name, "DotPulse");
    EXPECT_TRUE(pulse.loop);
    EXPECT_FLOAT_EQ(pulse.length, 0.5f);
    // The clip's sprites come in order of first use, so its first frame is sprite 0.
    ASSERT_EQ(pulse.sprites.size(), 2u);
    EXPECT_EQ(pulse.sprites[0]->name, "BarB");
    EXPECT_EQ(pulse.sprites[1]->name, "DotA");
    ASSERT_EQ(pulse.tracks.size(), 2u);
    EXPECT_EQ(pulse.tracks[0].property, AnimatedProperty::SpriteFrame);
    std::vector<float> frames;
    for (const Keyframe& k : pulse.tracks[0].keys) {
        frames.push_back(k.value);
    }
    // The key values of a sprite track are indices into the clip's own sprite list, so 0, 1, 0
    // reads BarB, DotA, BarB.
    EXPECT_EQ(frames, (std::vector<float>{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(pulse.tracks[1].path, "Body/Tail");
    EXPECT_EQ(pulse.tracks[1].property, AnimatedProperty::ScaleY);
    ASSERT_EQ(pulse.events.size(), 1u);
    EXPECT_EQ(pulse.events[0].functionName, "ApplyThrust");
    EXPECT_FLOAT_EQ(pulse.events[0].time, 0.2f);
    EXPECT_EQ(clips[1]->name, "Fade");
    EXPECT_FALSE(clips[1]->loop);
    EXPECT_TRUE(clips[1]->sprites.empty());

    RunResult dump = RunPack("dump " + Path("tiny"));
    EXPECT_EQ(dump.exitCode, 0) << dump.out;
    // The dump puts names back in place of the indices and also shows the key times 0, 0.25 and
    // 0.4, which the checks above do not look at.
    EXPECT_NE(dump.out.find("track \"\" sprite: 0=BarB 0.25=DotA 0.4=BarB"), std::string::npos) << dump.out;
}

TEST_F(PackageBuilderTest, ContactSheetIsAPng) {
    ASSERT_EQ(RunPack("build " + Data("tiny.json") + " " + Data("") + " " + Path("tiny")).exitCode, 0);
    RunResult run = RunPack("contact-sheet " + Path("sheet.png") + " " + Path("tiny"));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::vector<std::uint8_t> png = ReadBytes(Path("sheet.png"));
    ASSERT_GT(png.size(), 8u);
    // A PNG file opens with an 8-byte signature whose first byte is not a letter, so the name is
    // found in bytes 1 to 3. The size check above keeps these iterators in range.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(RunPack("contact-sheet " + Path("bad.png") + " " + Path("missing")).exitCode, 1);
}

TEST_F(PackageBuilderTest, BadDefinitionsFailNamingTheCulprit) {
    // Each definition is the tiny one with one thing wrong, written inline to keep the fault visible.
    auto sprite = [](const std::string& name, const std::string& svg, const std::string& rest = "") {
        // `rest` lands just before the closing brace, so it must bring its own leading comma.
        return R"({ "name": ")" + name + R"(", "svg": ")" + svg + R"(", "width": 1.0)" + rest + " }";
    };
    const std::string dot = sprite("DotA", "art/dot_a.svg");
    auto withClip = [&](const std::string& clip) {
        // DotA is the only sprite here, which makes any other name in a track unknown. `clip` may
        // hold several clips joined by commas, as the case of the doubled clip does.
        return R"({ "pixelsPerUnit": 64, "sprites": [)" + dot + R"(], "clips": [)" + clip + "] }";
    };
    auto clip = [](const std::string& tracks, const std::string& events = "[]") {
        return R"({ "name": "Walk", "length": 0.5, "tracks": )" + tracks + R"(, "events": )" + events + " }";
    };
    auto track = [](const std::string& property, const std::string& keys) {
        // Gives a list with a single track, which is why the messages below speak of track 0.
        return R"([{ "path": "", "property": ")" + property + R"(", "keys": )" + keys + " }]";
    };
    struct Case {
        std::string definition;
        std::string message;
    };
    // Each message is matched as a part of the output, and tracks, keys and events count from 0.
    // The numbers follow from the helpers: a width of 1.0 at 5000 pixels a unit makes 5000 pixels,
    // and a clip length of 0.5 puts a key at 0.6 outside.
    const Case cases[] = {
        {"{ \"pixelsPerUnit\": 64, ", "not valid JSON"},
        {R"({ "pixelsPerUnit": 0, "sprites": [] })", "positive \"pixelsPerUnit\""},
        {R"({ "pixelsPerUnit": 64, "sprite": [] })", "unknown key \"sprite\""},
        {R"({ "pixelsPerUnit": 64, "sprites": [)" + dot + "," + dot + "] }",
         "sprite \"DotA\" is defined twice"},
        {R"({ "pixelsPerUnit": 64, "sprites": [)" + sprite("Ghost", "art/missing.svg") + "] }",
         "sprite \"Ghost\": cannot read"},
        {R"({ "pixelsPerUnit": 64, "sprites": [)" + sprite("DotA", "art/dot_a.svg", R"(, "pviot": [0, 0])") +
             "] }",
         "sprite \"DotA\": unknown key \"pviot\""},
        {R"({ "pixelsPerUnit": 5000, "sprites": [)" + dot + "] }",
         "sprite \"DotA\" would be 5000 pixels wide"},
        {R"({ "pixelsPerUnit": 64, "sprites": [)" +
             sprite("DotA", "art/dot_a.svg", R"(, "pivot": [0.5, 2])") + "] }",
         "sprite \"DotA\": \"pivot\" must be [x, y] with both in 0..1"},
        {withClip(R"({ "name": "Walk", "lenght": 0.5 })"), "clip \"Walk\": unknown key \"lenght\""},
        {withClip(clip(track("sprite", R"([[0, "DotA"], [0.2, "Nope"]])"))),
         "clip \"Walk\": track 0 (sprite): key 1: unknown sprite \"Nope\""},
        {withClip(clip(track("sprite", "[[0, 1]]"))),
         "clip \"Walk\": track 0 (sprite): key 0: a sprite key's value"},
        {withClip(clip(track("scale.w", "[[0, 1]]"))),
         "clip \"Walk\": track 0: unknown or missing \"property\""},
        {withClip(clip(track("scale.x", "[[0, 1], [0.6, 1]]"))),
         "clip \"Walk\": track 0 (scale.x): key 1: time 0.6 lies outside the clip's 0..0.5"},
        {withClip(clip(track("scale.x", "[[0.3, 1], [0.2, 1]]"))),
         "clip \"Walk\": track 0 (scale.x): key 1: time 0.2 comes before the previous 0.3"},
        {withClip(clip(track("color.a", "[[0, 1.5]]"))),
         "clip \"Walk\": track 0 (color.a): key 0: a colour value"},
        {withClip(clip(track("active", "[[0, 0.5]]"))),
         "clip \"Walk\": track 0 (active): key 0: an active value"},
        {withClip(clip(track("position.x", "[]"))),
         "clip \"Walk\": track 0 (position.x): needs a non-empty list"},
        {withClip(
             clip("[]", R"([{ "time": 0.3, "function": "Kill" }, { "time": 0.1, "function": "Exit" }])")),
         "clip \"Walk\": event 1: time 0.1 comes before the previous 0.3"},
        {withClip(clip("[]", R"([{ "time": 0.3, "function": "" }])")),
         "clip \"Walk\": event 0: needs a \"function\""},
        {withClip(clip("[]") + "," + clip("[]")), "clip \"Walk\" is defined twice"},
    };
    for (const Case& c : cases) {
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before the packer opens it.
        std::ofstream(Path("bad.json"), std::ios::trunc) << c.definition;
        RunResult run = RunPack("build " + Path("bad.json") + " " + Data("") + " " + Path("bad"));
        EXPECT_EQ(run.exitCode, 1) << c.definition;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.definition << "\n" << run.out;
        // A refused build must leave no package behind. All cases share this output name, so a
        // file left by one would make the later ones fail as well.
        EXPECT_FALSE(std::filesystem::exists(Path("bad"))) << c.definition;
    }
}

}  // namespace
}  // namespace rr::test
