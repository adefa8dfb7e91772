/*
 * Writes nine small clip packages to disk for each test, has the real AssetManager load them, and
 * checks its progress value, the clips it stores and the way a failed load ends the game. SetUp
 * writes the files, and Start boots an engine whose read-only folder holds them. Files must be
 * damaged before Start, and the package list replaced between Start and LoadAssets. The load is
 * then driven by stepping frames, and its log and package events are read back from the trace.
 */
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/ServiceObjects.h"
#include "game/characters/AssetManager.h"
#include "platform/assets/AssetPackage.h"
#include "platform/assets/PackageWriter.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

// The clips each package of the load holds in these tests.
const std::map<std::string, std::vector<std::string>> kPackages = {
    {"bgstream", {"BgStreamAnimationBlueAB", "BgStreamAnimationGreenAB"}},
    {"bgstreamdefault", {"BgStreamAnimationDefaultAB"}},
    {"ripple", {"RippleAnimationAB"}},
    {"floatinghighscore", {"HighScoreFloatingAnimationAB"}},
    {"highscorecelebration", {"HighScoreCelebrationAnimationAB"}},
    {"title", {"TitleAnimationAB"}},
    {"deathparticle", {"DeathParticleAnimationAB"}},
    {"obstacles", {"StoneAnimationAB", "TreeAnimationAB", "CrocodileIdleAnimationAB"}},
    {"characters", {"FishIdleAnimationAB", "FishLeftAnimationAB"}},
};

class AssetManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        folder = dataDir / "readonly";
        packages = folder / "AssetBundles" / "Android";
        std::filesystem::create_directories(packages);
        for (const auto& [name, clips] : kPackages) {
            WritePackage(name, clips);
        }
        AddScene("Start", [](Scene& scene) { BuildServiceObjects(scene); });
    }

    // Replaces a file of the same name, which the failure cases use both to swap a package's clips
    // and to put a good one back. The assertion leaves only this helper, so a caller carries on
    // after a failed write.
    void WritePackage(const std::string& name, const std::vector<std::string>& clips) {
        PackageWriter writer;
        for (const std::string& clipName : clips) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = clipName;
            clip->length = 1.0f;
            writer.AddClip(clip);
        }
        std::string error;
        ASSERT_TRUE(writer.Write(packages / name, error)) << error;
    }

    // Boots and loads the scene but does not begin the load, so a test can still change
    // localPackageInfos first.
    AssetManager& Start() {
        Boot(1, [this](EngineConfig& config) { config.device.readOnlyDataFolder = folder; });
        LoadScene("Start");
        return *AssetManager::instance;
    }

    // Runs the load to its end (or to a quit), at most a few hundred frames.
    void Finish(AssetManager& manager) {
        // A failed load leaves isLoading true, so without the quit check it would step through all
        // 300 frames.
        for (int i = 0; i < 300 && manager.isLoading && !engine().QuitRequested(); ++i) {
            StepFrames(1);
        }
    }

    bool Logged(const std::string& text) const {
        // The whole text has to match, not a part of it.
        for (const auto& line : TraceEvents("log")) {
            if (line["text"] == text) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path folder;
    std::filesystem::path packages;
};

TEST_F(AssetManagerTest, NinePackagesShareTheBarEquallyAndTheLoadEndsAtExactlyOne) {
    AssetManager& manager = Start();
    ASSERT_EQ(manager.localPackageInfos.size(), 9u);
    manager.LoadAssets();
    EXPECT_TRUE(manager.isLoading);
    // Each package counts for two steps, so nine packages make 18.
    EXPECT_FLOAT_EQ(manager.loadDivision, 1.0f / 18.0f);
    // Small packages open and read within the frame they start in, so each frame shows the value
    // the package set at its start.
    std::vector<float> seen{manager.loadProgress};
    // The cap of 50 values ends a load that never finishes, and the isLoading check below then
    // fails.
    while (manager.isLoading && seen.size() < 50) {
        StepFrames(1);
        seen.push_back(manager.loadProgress);
    }
    ASSERT_GE(seen.size(), 4u);
    // The first value is taken before any frame, so the fourth follows three frames: three
    // packages of two steps, 6/18 or about 0.333. The comparison is exact, and a sum of six
    // separate additions could round differently.
    EXPECT_EQ(seen[3], manager.loadDivision * 6.0f);
    EXPECT_NEAR(seen[3], 6.0 / 18.0, 1e-6);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], seen[i - 1]);
    }
    EXPECT_FALSE(manager.isLoading);
    EXPECT_EQ(manager.loadProgress, 1.0f);
    EXPECT_EQ(engine().openPackages->count, 0) << "every package was released";
    EXPECT_EQ(manager.obstacleAnimationClips.size(), 3u);
    EXPECT_NE(AssetManager::Find(manager.characterAnimationClips, "FishLeftAnimationAB"), nullptr);
    ASSERT_NE(manager.titleAnimationClip, nullptr);
    EXPECT_EQ(manager.titleAnimationClip->name, "TitleAnimationAB");
    EXPECT_EQ(TraceEvents("package").size(), 9u);
    EXPECT_FALSE(engine().QuitRequested());
}

TEST_F(AssetManagerTest, AnUnknownPackageNameIsReadAsSuccessWithNothingStored) {
    // The file is there and valid, so only its name is unknown to the manager.
    WritePackage("extras", {"SomethingAB"});
    AssetManager& manager = Start();
    // The title comes second to show that the load goes on past the unknown package. The other
    // packages stay on disk unlisted, so the character and obstacle lists remain empty.
    manager.localPackageInfos = {{"extras", ""}, {"title", ""}};
    manager.LoadAssets();
    Finish(manager);
    EXPECT_FALSE(manager.isLoading);
    EXPECT_EQ(manager.loadProgress, 1.0f);
    EXPECT_TRUE(manager.characterAnimationClips.empty() && manager.obstacleAnimationClips.empty());
    EXPECT_NE(manager.titleAnimationClip, nullptr);
}

TEST_F(AssetManagerTest, MissingOrDamagedFilesAndMissingClipsQuitWithTheirMessage) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string message;
    };
    // The third package opens and reads well but lacks the clip looked up by name, hence a message
    // of its own.
    const Case cases[] = {
        {"missing file", [&] { std::filesystem::remove(packages / "ripple"); },
         "Failed to load Asset Bundle"},
        {"damaged file",
         [&] { std::ofstream(packages / "ripple", std::ios::binary | std::ios::trunc) << "RRPK\x01garbage"; },
         "Failed to load Asset Bundle"},
        {"title without its clip", [&] { WritePackage("title", {"OtherAnimationAB"}); },
         "Failed to get asset title"},
    };
    for (const Case& c : cases) {
        // All nine are written again so that the damage of one case does not reach the next.
        for (const auto& [name, clips] : kPackages) {
            WritePackage(name, clips);
        }
        c.damage();
        // The first two cases expect the same message, so an old trace could satisfy the second
        // one.
        std::filesystem::remove(tracePath);
        AssetManager& manager = Start();
        manager.LoadAssets();
        Finish(manager);
        EXPECT_TRUE(engine().QuitRequested()) << c.what << ": headless, at once";
        EXPECT_EQ(engine().QuitExitCode(), AssetManager::loadFailedExitCode) << c.what;
        EXPECT_NE(AssetManager::loadFailedExitCode, 0);
        EXPECT_TRUE(manager.loadFailed) << c.what;
        EXPECT_TRUE(manager.isLoading) << c.what << ": the splash keeps waiting until the game has quit";
        EXPECT_TRUE(Logged(c.message)) << c.what;
        // This shared pointer keeps the counter readable after Shutdown, when the engine can no
        // longer be asked.
        std::shared_ptr<OpenPackages> open = engine().openPackages;
        Shutdown();
        EXPECT_EQ(open->count, 0) << c.what;
    }
}

}  // namespace
}  // namespace rr::test
