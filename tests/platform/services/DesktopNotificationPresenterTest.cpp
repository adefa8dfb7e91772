#include "platform/services/DesktopNotificationPresenter.h"

#include <gtest/gtest.h>

namespace rr::test {
namespace {

// Notification services read the body as markup: the game's texts must reach the desktop as written,
// neither swallowed as tags nor refused as broken markup.
TEST(DesktopNotificationPresenterTest, TheBodyShowsTheTextAsItIsWritten) {
    struct Case {
        const char* text;
        const char* body;
    };
    const Case cases[] = {
        {"Your daily gift is waiting!", "Your daily gift is waiting!"},
        {"<b>Tom</b> & <i>Jerry", "&lt;b&gt;Tom&lt;/b&gt; &amp; &lt;i&gt;Jerry"},
        {"50 elixir > 49 & <more>", "50 elixir &gt; 49 &amp; &lt;more&gt;"},
        {"Ünïcödé ✓", "Ünïcödé ✓"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopNotificationPresenter::BodyMarkup(c.text), c.body) << c.text;
    }
}

}  // namespace
}  // namespace rr::test
