/*
 * Feeds short script texts to Script::Parse and checks the commands and the error that come back.
 * A good text must leave the error empty and give one command for each line that is more than a
 * comment. A bad one must give an error that starts with its line number, and no commands at all.
 * Nothing is executed, so the tests need no running game.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/Script.h"

namespace rr {
namespace {

TEST(ScriptTest, ReadsTimesFramesCommandsAndComments) {
    // The literals join into one text of seven lines; the first holds only a comment, so six
    // commands are expected.
    auto parsed = Script::Parse(
        "# start\n0.5 tap 0.25 0.75  # left half\n@120 key right\n3 click Canvas/Play\n"
        "4 clock +86400\n5 ad close-early\n6 dump-ui\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 6u);
    EXPECT_EQ(parsed.commands[0].kind, ScriptCommand::Kind::Tap);
    EXPECT_DOUBLE_EQ(parsed.commands[0].seconds, 0.5);
    EXPECT_FLOAT_EQ(parsed.commands[0].x, 0.25f);
    EXPECT_FLOAT_EQ(parsed.commands[0].y, 0.75f);
    EXPECT_TRUE(parsed.commands[1].atFrame);
    EXPECT_EQ(parsed.commands[1].frame, 120);
    EXPECT_EQ(parsed.commands[1].key, Key::Right);
    EXPECT_EQ(parsed.commands[2].text, "Canvas/Play");
    EXPECT_DOUBLE_EQ(parsed.commands[3].clockSeconds, 86400);
    EXPECT_EQ(parsed.commands[4].text, "close-early");
    EXPECT_EQ(parsed.commands[5].line, 7);
}

TEST(ScriptTest, KeyNamesCoverTheFocusKeys) {
    const std::pair<const char*, Key> names[] = {
        {"back", Key::Back},    {"left", Key::Left}, {"right", Key::Right},        {"up", Key::Up},
        {"down", Key::Down},    {"tab", Key::Next},  {"shift-tab", Key::Previous}, {"enter", Key::Confirm},
        {"space", Key::Confirm}};
    for (const auto& [name, key] : names) {
        auto parsed = Script::Parse(std::string("1 key ") + name + "\n");
        ASSERT_TRUE(parsed.error.empty()) << name << ": " << parsed.error;
        EXPECT_EQ(parsed.commands.at(0).key, key) << name;
    }
}

TEST(ScriptTest, RejectsBadLinesWithTheirNumber) {
    const char* bad[] = {"tap 0.5 0.5",
                         "1 tap 0.5",
                         "1 tap -0.1 0.5",
                         "@x tap 0 0",
                         "-1 quit",
                         "1 key sideways",
                         "1 ad maybe",
                         "1 online perhaps",
                         "1 clock 5",
                         "1 quit now",
                         "1 fly",
                         "nan tap 0 0",
                         "@99999999999999999999 tap 0.5 0.5"};
    for (const char* line : bad) {
        auto parsed = Script::Parse(std::string("0 quit\n") + line + "\n");
        EXPECT_EQ(parsed.error.rfind("line 2:", 0), 0u) << line << " -> " << parsed.error;
        EXPECT_TRUE(parsed.commands.empty());
    }
}

}  // namespace
}  // namespace rr
