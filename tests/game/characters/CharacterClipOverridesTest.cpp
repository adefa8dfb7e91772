/*
 * Checks which clip state names StatesFor returns for a character name, comparing whole vectors so
 * that a missing, extra or reordered state fails.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/characters/CharacterClipOverrides.h"

namespace rr::test {
namespace {

TEST(CharacterClipOverridesTest, SwimmersTakeThreeStatesZezirItsIdleAndOthersNone) {
    struct Case {
        const char* name;
        std::vector<std::string> states;
    };
    for (const Case& c : {
             Case{"Fish", {"FishIdleAnimation", "FishLeftAnimation", "FishRightAnimation"}},
             Case{"PaperBoat",
                  {"PaperBoatIdleAnimation", "PaperBoatLeftAnimation", "PaperBoatRightAnimation"}},
             Case{"Tailedfish",
                  {"TailedfishIdleAnimation", "TailedfishLeftAnimation", "TailedfishRightAnimation"}},
             Case{"Zezir", {"ZezirIdleAnimation"}},
             Case{"Ball", {}},
             Case{"Leaf", {}},
             // The run names characters by their object's name; a display name is not one.
             Case{"Paper Boat", {}},
             Case{"fish", {}},
         }) {
        // The name goes into the failure message because one loop covers the whole table. An
        // unknown name yields an empty list, and "fish" shows that letter case counts.
        EXPECT_EQ(CharacterClipOverrides::StatesFor(c.name), c.states) << c.name;
    }
}

}  // namespace
}  // namespace rr::test
