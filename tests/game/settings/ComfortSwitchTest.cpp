// The comfort options of the options screen: each switch is stored, survives a restart, and changes
// what the menu draws from the press on; all of them off draw the menu exactly as it was.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/GameScenes.h"
#include "game/localization/LocalizationManager.h"
#include "game/run/SceneController.h"
#include "platform/render/DrawList.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class ComfortSwitchTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToMenu();
    }
    // A start of the game on this data folder, up to the menu ready for taps.
    void BootToMenu(const std::function<void(EngineConfig&)>& adjust = {}) {
        Boot(3, adjust);
        GameScenes::Register(engine());
        if (!engine().prefs.HasKey("FirstOpen")) {
            engine().prefs.SetInt("FirstOpen", 0);
            engine().prefs.SetInt("AdConsent", 1);
        }
        LoadScene("Splash");
        auto ready = [&] {
            return engine().scenes.ActiveSceneName() == "MainMenu" && SceneController::instance != nullptr &&
                   SceneController::instance->isSceneReady;
        };
        for (int i = 0; i < 600 && !ready(); ++i) {
            StepFrames(1);
        }
        ASSERT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
        ASSERT_TRUE(Click("Canvas/OptionsButton"));
        StepFrames(1);
    }
    std::string State(const std::string& row) {
        return engine().Find("Canvas/OptionsPanel/" + row + "/Switch/State")->GetComponent<Text>()->text;
    }
    bool Press(const std::string& row) { return Click("Canvas/OptionsPanel/" + row + "/Switch"); }
    const DrawList& Draw() { return engine().render.Build(engine()); }
    static const SpriteDrawItem* Stream(const DrawList& list) {
        for (const SpriteDrawItem& item : list.sprites) {
            if (item.layer == SortingLayers::Index("BackGround")) {
                return &item;
            }
        }
        return nullptr;
    }
    static std::vector<const UiDrawItem*> Texts(const DrawList& list) {
        std::vector<const UiDrawItem*> texts;
        for (const UiDrawItem& item : list.ui) {
            if (item.kind == UiDrawItem::Kind::Text) {
                texts.push_back(&item);
            }
        }
        return texts;
    }
};

// Each option: its row, its stored key, and what its being on does to the menu's draw list.
struct OptionCase {
    const char* row;
    const char* key;
    void (*checkOn)(const DrawList& on, const DrawList& off);
};

void LargerTexts(const DrawList& on, const DrawList& off) {
    ASSERT_EQ(on.ui.size(), off.ui.size());
    int texts = 0;
    for (std::size_t i = 0; i < on.ui.size(); ++i) {
        if (on.ui[i].kind != UiDrawItem::Kind::Text) {
            continue;
        }
        ++texts;
        EXPECT_NEAR(on.ui[i].fontPixels, off.ui[i].fontPixels * 1.25f, 1e-3f) << *on.ui[i].text;
        // Back to its own size, or as far as a label that shrinks to fit may go.
        EXPECT_FLOAT_EQ(on.ui[i].minFontPixels, std::min(off.ui[i].fontPixels, off.ui[i].minFontPixels))
            << "may shrink back to its own size";
    }
    EXPECT_GT(texts, 10);
}

void StrongerContrast(const DrawList& on, const DrawList& off) {
    const SpriteDrawItem* stream = nullptr;
    const SpriteDrawItem* plainStream = nullptr;
    for (const SpriteDrawItem& item : on.sprites) {
        stream = item.layer == 0 && stream == nullptr ? &item : stream;
    }
    for (const SpriteDrawItem& item : off.sprites) {
        plainStream = item.layer == 0 && plainStream == nullptr ? &item : plainStream;
    }
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(plainStream, nullptr);
    EXPECT_LT(stream->color.r, plainStream->color.r * 0.9f) << "the stream is dimmed";
    EXPECT_FLOAT_EQ(stream->color.a, plainStream->color.a);
    ASSERT_EQ(on.ui.size(), off.ui.size());
    for (std::size_t i = 0; i < on.ui.size(); ++i) {
        const UiDrawItem& text = on.ui[i];
        if (text.kind != UiDrawItem::Kind::Text) {
            continue;
        }
        EXPECT_TRUE(text.outline && text.shadow) << *text.text;
        EXPECT_GT(text.outlineWidth, off.ui[i].outline ? off.ui[i].outlineWidth : 0.0f) << *text.text;
        EXPECT_GE(text.shadowColor.a, 0.8f) << *text.text;
        // Light words get a dark rim, dark words a light one.
        float textLight = text.color.r + text.color.g + text.color.b;
        float rimLight = text.outlineColor.r + text.outlineColor.g + text.outlineColor.b;
        EXPECT_GT(std::abs(textLight - rimLight), 1.0f) << *text.text;
    }
}

void NothingDrawnDifferently(const DrawList& on, const DrawList& off) {
    // Reduced motion takes the blinking and the busy particles away; a resting menu shows neither.
    ASSERT_EQ(on.ui.size(), off.ui.size());
    for (std::size_t i = 0; i < on.ui.size(); ++i) {
        EXPECT_FLOAT_EQ(on.ui[i].fontPixels, off.ui[i].fontPixels);
    }
}

const OptionCase kOptions[] = {
    {"LargerTextRow", "LargerText", LargerTexts},
    {"HighContrastRow", "HighContrast", StrongerContrast},
    {"ReducedMotionRow", "ReducedMotion", NothingDrawnDifferently},
};

TEST_F(ComfortSwitchTest, EachOptionIsOffAtFirstChangesTheDrawingAtOnceAndIsStoredAcrossARestart) {
    const std::string off = LocalizationManager::instance->GetLocalizedText("OFF");
    const std::string on = LocalizationManager::instance->GetLocalizedText("ON");
    for (const OptionCase& option : kOptions) {
        SCOPED_TRACE(option.row);
        EXPECT_EQ(State(option.row), off);
        EXPECT_FALSE(engine().prefs.HasKey(option.key)) << "nothing stored until the player chooses";
        DrawList before = Draw();
        ASSERT_TRUE(Press(option.row));
        EXPECT_EQ(State(option.row), on);
        EXPECT_EQ(engine().prefs.GetInt(option.key), 1);
        option.checkOn(Draw(), before);
        ASSERT_TRUE(Press(option.row));  // off again for the next option
        EXPECT_EQ(engine().prefs.GetInt(option.key), 0);
    }
    EXPECT_FALSE(engine().render.style.calmParticles);

    // All on, then a restart of the game on the same data.
    for (const OptionCase& option : kOptions) {
        ASSERT_TRUE(Press(option.row));
    }
    DrawList allOn = Draw();
    BootToMenu();
    for (const OptionCase& option : kOptions) {
        EXPECT_EQ(State(option.row), on) << option.row;
    }
    EXPECT_TRUE(engine().render.style.calmParticles) << "reduced motion is back";
    const DrawList& restarted = Draw();
    ASSERT_EQ(restarted.ui.size(), allOn.ui.size());
    for (std::size_t i = 0; i < restarted.ui.size(); ++i) {
        EXPECT_FLOAT_EQ(restarted.ui[i].fontPixels, allOn.ui[i].fontPixels);
        EXPECT_EQ(restarted.ui[i].outline, allOn.ui[i].outline);
    }
    ASSERT_NE(Stream(restarted), nullptr);
    EXPECT_EQ(Stream(restarted)->color, Stream(allOn)->color);
}

TEST_F(ComfortSwitchTest, AllOptionsOffDrawTheMenuExactlyAsBeforeTheyWereTouched) {
    // Everything a backend reads from a list, written out, so lists of different games compare.
    auto describe = [](const DrawList& list) {
        std::ostringstream out;
        auto v = [&out](auto vec) {
            for (int i = 0; i < static_cast<int>(vec.length()); ++i) {
                out << vec[i] << ',';
            }
        };
        for (const SpriteDrawItem& item : list.sprites) {
            out << item.frame->name << ' ' << item.rotation << ' ' << item.layer << ' ' << item.order << ' '
                << item.rim << ' ';
            v(item.position);
            v(item.scale);
            v(item.color);
            out << '\n';
        }
        for (const UiDrawItem& item : list.ui) {
            out << static_cast<int>(item.kind) << ' ' << (item.text ? *item.text : "") << ' '
                << (item.frame ? item.frame->name : "") << ' ' << item.fontPixels << ' ' << item.minFontPixels
                << ' ' << item.outline << ' ' << item.outlineWidth << ' ' << item.shadow << ' ';
            v(item.rect.min);
            v(item.rect.size);
            v(item.color);
            v(item.outlineColor);
            v(item.shadowColor);
            v(item.shadowOffset);
            out << '\n';
        }
        return out.str();
    };
    auto same = [](const std::string& a, const std::string& b) {
        EXPECT_GT(a.size(), 1000u);
        EXPECT_TRUE(a == b) << "drawn differently:\n" << a << "\nagainst\n" << b;
    };
    // Frozen game time keeps the menu's own animations still while the switches go on and off.
    engine().time.SetTimeScale(0.0f);
    auto settled = [&] {
        StepFrames(30);  // the last press's bounce, which runs in real time, at rest
        return describe(Draw());
    };
    std::string untouched = settled();
    for (const OptionCase& option : kOptions) {
        ASSERT_TRUE(Press(option.row));
    }
    for (const OptionCase& option : kOptions) {
        ASSERT_TRUE(Press(option.row));
    }
    same(settled(), untouched);

    // A fresh game with the options stored as off draws frame for frame what one without them does.
    auto firstMenu = [&](bool storedOff) {
        dataDir = MakeTempFolder("rr-comfort");
        Boot(3);
        GameScenes::Register(engine());
        engine().prefs.SetInt("FirstOpen", 0);
        engine().prefs.SetInt("AdConsent", 1);
        for (const OptionCase& option : kOptions) {
            if (storedOff) {
                engine().prefs.SetInt(option.key, 0);
            }
        }
        LoadScene("Splash");
        StepFrames(420);
        EXPECT_EQ(engine().scenes.ActiveSceneName(), "MainMenu");
        return describe(Draw());
    };
    std::string never = firstMenu(false);
    same(firstMenu(true), never);
}

}  // namespace
}  // namespace rr::test
