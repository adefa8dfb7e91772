// A text of two lines drawn as two labels: what each line shows as the source's text changes.
#include "platform/ui/TwoLineLabel.h"

#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

class TwoLineLabelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddScene("Menu", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            // The return type is spelled out because a lambda would otherwise deduce a plain Text
            // and not hand back a reference to the component in the scene.
            auto text = [](GameObject& parent, const char* name) -> Text& {
                GameObject& object = parent.CreateChild(name);
                object.AddComponent<RectTransform>();
                return object.AddComponent<Text>();
            };
            source = &text(canvas, "Caption");
            // The component sits on the caption's own object and the two lines are its children,
            // so the source's object must stay active while its own text is kept from being drawn.
            auto& lines = source->gameObject().AddComponent<TwoLineLabel>();
            lines.source = source;
            lines.first = first = &text(source->gameObject(), "First");
            lines.second = second = &text(source->gameObject(), "Second");
        });
        Boot();
        LoadScene("Menu");
    }
    Text* source = nullptr;
    Text* first = nullptr;
    Text* second = nullptr;
};

TEST_F(TwoLineLabelTest, EachLineShowsItsPartOfTheSourceAsItChangesAndOnlyTheLinesAreDrawn) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    // Only the first break splits the text, so "b\nc" stays whole in the second line, and the
    // space before the break in "10 \nElixir" is dropped.
    const Case cases[] = {
        {"10 \nElixir", "10", "Elixir"},
        {"25\nエリクサー", "25", "エリクサー"},
        {"no break", "no break", ""},
        {"a\nb\nc", "a", "b\nc"},
        {"", "", ""},
    };
    // All cases run in one scene, so text left by the case before shows up: the empty source must
    // clear both "a" and "b\nc".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        source->text = c.text;
        StepFrames(1);
        EXPECT_EQ(first->text, c.first);
        EXPECT_EQ(second->text, c.second);
        EXPECT_EQ(source->text, c.text) << "the source keeps its own text";
        for (const UiDrawItem& item : engine().render.Build(engine()).ui) {
            // Compares addresses, not contents, because the first line may rightly hold the same
            // words as the source, as with "no break".
            EXPECT_NE(item.text, &source->text);
        }
    }
}

}  // namespace
}  // namespace rr::test
