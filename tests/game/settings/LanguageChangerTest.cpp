// The language changer relabels its labels after each language load: those that carry a
// LocalizedText, even one switched off, and no others.
#include <gtest/gtest.h>

#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/settings/LanguageChanger.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "tests/game/settings/MenuFixture.h"

namespace rr::test {
namespace {

class LanguageChangerTest : public MenuFixture {};

TEST_F(LanguageChangerTest, LabelsWithAKeyFollowEachLoadAndOthersAreLeftAlone) {
    OpenMenu();
    GameObject& holder = engine().CreateObject("Relabel");
    auto& changer = holder.AddComponent<LanguageChanger>();
    GameObject& keyed = holder.CreateChild("Keyed");
    Text& keyedText = keyed.AddComponent<Text>();
    auto& localized = keyed.AddComponent<LocalizedText>();
    localized.key = "settings";
    GameObject& plain = holder.CreateChild("Plain");
    Text& plainText = plain.AddComponent<Text>();
    plainText.text = "Rillrunner";
    changer.texts = {&keyedText, nullptr, &plainText};
    StepFrames(1);
    // Its own refresh off: what follows is the changer's doing.
    localized.SetEnabled(false);

    LocalizationManager::instance->ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(keyedText.text, "Einstellungen");
    EXPECT_EQ(plainText.text, "Rillrunner");
    holder.SetActive(false);
    LocalizationManager::instance->ChangeLanguage(SystemLanguage::French);
    EXPECT_EQ(keyedText.text, "Einstellungen") << "switched off, the changer listens no more";
}

}  // namespace
}  // namespace rr::test
