/*
 * Feeds words from several scripts to UpperFirst and checks that text whose first character has no
 * capital comes back unchanged.
 */
#include "game/localization/TextCase.h"

#include <string>

#include <gtest/gtest.h>

namespace rr::test {
namespace {

TEST(TextCase, UpperFirstChangesOnlyTheFirstCharacter) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The first letter may take several bytes, and its capital may start with a different byte, as
    // with ÿ. The last two rows are malformed UTF-8, which must pass through untouched.
    for (const Case& c : {
             Case{"elixir", "Elixir"},
             Case{"élixir", "Élixir"},
             Case{"eliksir", "Eliksir"},
             Case{"elisir elisir", "Elisir elisir"},
             Case{"эликсира", "Эликсира"},
             Case{"ёлка", "Ёлка"},
             Case{"ÿ", "Ÿ"},
             Case{"łódź", "Łódź"},
             Case{"ĺ", "Ĺ"},
             Case{"ωμέγα", "Ωμέγα"},
             Case{"Elixier", "Elixier"},
             Case{"灵药", "灵药"},
             Case{"إكسير", "إكسير"},
             Case{"10 elixir", "10 elixir"},
             Case{"", ""},
             Case{"\xC3", "\xC3"},
             Case{"\xE0\x81\xA1x", "\xE0\x81\xA1x"},
         }) {
        EXPECT_EQ(TextCase::UpperFirst(c.text), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace rr::test
