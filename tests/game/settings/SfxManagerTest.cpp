// The interface's sound effects: only while sound is on; a one-shot over what plays, a clip that
// replaces it and that Stop ends. And they survive scene loads.
#include <gtest/gtest.h>

#include "game/progress/GameDataController.h"
#include "game/settings/SfxManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "tests/game/settings/MenuFixture.h"

namespace rr::test {
namespace {

class SfxManagerTest : public MenuFixture {};

TEST_F(SfxManagerTest, WithSoundOffNothingPlaysAndWithItOnOneShotsAddAndClipsReplace) {
    OpenMenu();
    ASSERT_NE(SfxManager::instance, nullptr) << "kept from the splash on";
    SfxManager& sfx = *SfxManager::instance;
    AudioSource& source = *sfx.audioSource;
    AudioClipRef click = engine().sounds.Get("ButtonClick");
    AudioClipRef fanfare = engine().sounds.Get("UnlockFanfare");
    ASSERT_TRUE(click && fanfare);

    GameDataController::instance->SetMusicStatus(false);
    int oneShots = source.oneShotCount();
    sfx.Play(click, true);
    sfx.Play(fanfare, false);
    EXPECT_EQ(source.oneShotCount(), oneShots) << "sound off: no one-shot";
    EXPECT_FALSE(source.isPlaying()) << "sound off: no clip";

    GameDataController::instance->SetMusicStatus(true);
    sfx.Play(fanfare, false);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip, fanfare);
    sfx.Play(click, true);
    EXPECT_EQ(source.oneShotCount(), oneShots + 1);
    EXPECT_EQ(source.lastOneShot(), "ButtonClick");
    EXPECT_EQ(source.clip, fanfare) << "a one-shot leaves the clip playing";
    sfx.Stop();
    EXPECT_FALSE(source.isPlaying());
}

// Every button of the interface clicks through this source, so the sound switch silences them all;
// a button that plays a sound of its own when pressed does not click besides.
TEST_F(SfxManagerTest, EveryButtonClicksWhileSoundIsOnSaveThoseThatSoundByThemselves) {
    OpenMenu();
    ASSERT_NE(SfxManager::instance, nullptr);
    SfxManager& sfx = *SfxManager::instance;
    AudioSource& source = *sfx.audioSource;
    int clicks = source.oneShotCount();
    ASSERT_TRUE(Click("Canvas/OptionsButton"));
    EXPECT_EQ(source.oneShotCount(), clicks + 1);
    EXPECT_EQ(source.lastOneShot(), "ButtonClick");
    // The press that turns the sound off still clicks: it is heard before the switch flips.
    ASSERT_TRUE(Click("Canvas/OptionsPanel/SoundRow/Switch"));
    EXPECT_EQ(source.oneShotCount(), clicks + 2);
    ASSERT_TRUE(Click("Canvas/OptionsPanel/VibrationRow/Switch"));
    EXPECT_EQ(source.oneShotCount(), clicks + 2) << "sound off: no click";
    ASSERT_TRUE(Click("Canvas/OptionsPanel/SoundRow/Switch"));
    ASSERT_TRUE(Click("Canvas/OptionsPanel/BackButton"));
    EXPECT_EQ(source.oneShotCount(), clicks + 3) << "sound on again: the back button clicks";
    StepSeconds(1.0);

    // A character's panel chooses its own sound: a side one that comes to the centre sounds once.
    clicks = source.oneShotCount();
    ASSERT_TRUE(Click("Canvas/Characters/Carousel/Content/Panel1/CharacterButton"));
    EXPECT_EQ(source.oneShotCount(), clicks + 1);
    EXPECT_EQ(source.lastOneShot(), "CharacterSelect");
}

}  // namespace
}  // namespace rr::test
