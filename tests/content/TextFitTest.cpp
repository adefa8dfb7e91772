// Every interface text of every language, with and without Larger text, drawn by the desktop
// renderer with the game's own fonts: none may overflow its box. The screens are laid out whole,
// their hidden panels and alerts included, with each label showing its key's text.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/SupportedLanguages.h"
#include "game/progress/GameDataController.h"
#include "game/settings/LanguageButton.h"
#include "game/settings/LanguageSettings.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SlicedLook.h"
#include "platform/ui/Text.h"
#include "tests/game/settings/MenuFixture.h"

namespace rr::test {
namespace {

class TextFitTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("fit", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::filesystem::path fonts = std::filesystem::path(RR_LOCALIZATION_DATA_DIR).parent_path() / "Fonts";
        ASSERT_TRUE(renderer.Open(window, kWidth, kHeight, false, quiet, fonts));
    }
    void TearDown() override {
        renderer.Close();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        MenuFixture::TearDown();
    }

    // The object's rectangle in screen pixels (y up) and its canvas scale, laid out as if it and
    // every parent were shown; false outside any canvas.
    bool Place(const GameObject& object, UiRect& rect, float& scale) const {
        std::vector<const GameObject*> chain;
        const GameObject* at = &object;
        while (at != nullptr && at->GetComponent<Canvas>() == nullptr) {
            chain.push_back(at);
            at = at->parent();
        }
        if (at == nullptr) {
            return false;
        }
        rect = at->GetComponent<Canvas>()->Area(glm::vec2(kWidth, kHeight), scale);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (const auto* placed = (*it)->GetComponent<RectTransform>()) {
                rect = placed->Place(rect);
            }
        }
        rect = UiRect{rect.min * scale, rect.size * scale};
        return true;
    }

    // Every overflowing label under `root`, with what it shows and how far it spills.
    void Check(GameObject& root, const std::string& where) {
        if (auto* text = root.GetComponent<Text>(); text != nullptr && text->enabled()) {
            std::string shown = text->text;
            if (auto* localized = root.GetComponent<LocalizedText>()) {
                shown = LocalizationManager::instance->GetLocalizedText(localized->key);
            }
            CheckText(root, *text, shown, where);
        }
        for (const auto& child : root.Children()) {
            Check(*child, where);
        }
    }
    void CheckText(GameObject& root, const Text& text, const std::string& shown, const std::string& where) {
        {
            UiRect rect;
            float scale = 1.0f;
            if (!shown.empty() && Place(root, rect, scale)) {
                UiDrawItem item = engine().render.TextItem(text, root, rect, scale);
                item.text = &shown;
                int pixels = 0;
                const SdlTextCache::Entry* drawn = renderer.FitText(item, ++frame, pixels);
                ASSERT_NE(drawn, nullptr) << where << " " << root.name;
                ++checked;
                // A pixel of rounding either way.
                EXPECT_TRUE(drawn->width <= rect.size.x + 1.0f && drawn->height <= rect.size.y + 1.0f)
                    << where << ": " << Path(root) << " \"" << shown << "\" is " << drawn->width << "x"
                    << drawn->height << " at " << pixels << " px in " << rect.size.x << "x" << rect.size.y;
                // On a pill, the words keep off its round ends.
                const GameObject* pill = root.parent();
                UiRect face;
                float faceScale = 1.0f;
                // A round button's glyph sits in its middle; only a long pill has ends to keep off.
                if (pill != nullptr && pill->GetComponent<Image>() != nullptr &&
                    pill->GetComponent<Image>()->sprite == "UiPill" && Place(*pill, face, faceScale) &&
                    face.size.x > face.size.y) {
                    int column = static_cast<int>(text.alignment) % 3;
                    float w = static_cast<float>(drawn->width);
                    float left = column == 0   ? rect.min.x
                                 : column == 1 ? rect.centre().x - w / 2.0f
                                               : rect.max().x - w;
                    // Halfway into its round end, whose radius is the kit pill's border, or half
                    // the height of a low pill.
                    float end = std::min(face.size.y / 2.0f, kit::kPill.border * faceScale) / 2.0f;
                    EXPECT_TRUE(left >= face.min.x + end - 1.0f && left + w <= face.max().x - end + 1.0f)
                        << where << ": " << Path(root) << " \"" << shown << "\" runs onto its pill's end";
                }
            }
        }
    }
    static std::string Path(const GameObject& object) {
        return object.parent() == nullptr ? object.name : Path(*object.parent()) + "/" + object.name;
    }
    void CheckScene(const std::string& where) {
        for (Scene* scene : {engine().scenes.ActiveScene(), &engine().PersistentScene()}) {
            for (const auto& root : scene->RootObjects()) {
                Check(*root, where);
            }
        }
    }

    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    Log quiet{false};
    SDL_Window* window = nullptr;
    SdlRenderer renderer;
    std::int64_t frame = 0;
    int checked = 0;
    int languageChecks = 0;
};

TEST_F(TextFitTest, NoTextOfAnyLanguageOverflowsItsBoxWithOrWithoutLargerText) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    for (bool larger : {false, true}) {
        GameDataController::instance->SetLargerTextStatus(larger);
        for (std::string scene : {"MainMenu", "GameOver", "Game", "Tutorial", "Splash"}) {
            if (engine().scenes.ActiveSceneName() != scene) {
                LoadScene(scene);
            }
            GameObject* options = engine().Find("Canvas/OptionsPanel");
            if (auto* languages = options != nullptr ? options->GetComponent<LanguageSettings>() : nullptr) {
                ++languageChecks;
                // The list's buttons are made when it first opens; the current language's pill
                // shows any language's name.
                languages->ShowLanguagePanel();
                languages->CloseLanguagePanel();
                StepFrames(1);
                for (SystemLanguage language : SupportedLanguages::list) {
                    std::string name = LanguageButton::DisplayName(std::string(LanguageName(language)));
                    CheckText(languages->currentLanguageText->gameObject(), *languages->currentLanguageText,
                              name, scene + (larger ? " with larger text" : ""));
                }
            }
            StepFrames(2);
            ASSERT_FLOAT_EQ(engine().render.style.textScale, larger ? 1.25f : 1.0f);
            if (scene == "Splash") {
                // Laid out though consent is stored: the card is there, hidden.
                ASSERT_NE(engine().Find("Canvas/AdConsentPanel/Card/NoThanksButton"), nullptr);
            }
            for (SystemLanguage language : SupportedLanguages::list) {
                LocalizationManager::instance->ChangeLanguage(language);
                CheckScene(scene + " in " + std::to_string(static_cast<int>(language)) +
                           (larger ? " with larger text" : ""));
            }
        }
        LoadScene("MainMenu");
    }
    EXPECT_GT(checked, 2000) << "the screens' texts were all laid out";
    EXPECT_GT(languageChecks, 0) << "the language names were laid out";
}

}  // namespace
}  // namespace rr::test
