// Links in a label: a click opens the link under the pointer and nothing elsewhere on the label.
#include <gtest/gtest.h>

#include "game/services/HyperlinkOpener.h"
#include "platform/services/ScriptedUrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class HyperlinkOpenerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Credits", [](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            // The lower half of the screen: plain words on the left, two links on the right.
            GameObject& label = canvas.CreateChild("Label");
            auto& rect = label.AddComponent<RectTransform>();
            rect.anchorMin = {0.0f, 0.0f};
            rect.anchorMax = {1.0f, 0.5f};
            rect.sizeDelta = {0.0f, 0.0f};
            label.AddComponent<Text>().text = "Music by the river   rillrunner.net   bad link";
            label.AddComponent<Image>().color = glm::vec4(0.0f);
            label.AddComponent<Button>();
            auto& links = label.AddComponent<HyperlinkOpener>();
            links.links = {{"https://rillrunner.net/", {0.5f, 0.0f}, {0.75f, 1.0f}},
                           {"javascript:alert(1)", {0.75f, 0.0f}, {1.0f, 1.0f}}};
        });
        Boot();
        LoadScene("Credits");
        StepFrames(1);
    }
};

TEST_F(HyperlinkOpenerTest, OpensTheLinkUnderThePointerOnly) {
    auto& opener = static_cast<ScriptedUrlOpener&>(engine().Links());
    Tap(0.2f, 0.75f);  // the plain words
    StepFrames(2);
    EXPECT_TRUE(opener.Opened().empty());
    Tap(0.6f, 0.75f);
    StepFrames(2);
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://rillrunner.net/"}));
    Tap(0.9f, 0.75f);  // a link to something that is not a web page is refused
    StepFrames(2);
    EXPECT_EQ(opener.Opened().size(), 1u);
    auto traced = TraceEvents("open_url");
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_FALSE(traced[1]["allowed"].get<bool>());
}

}  // namespace
}  // namespace rr::test
