/*
 * Checks how text becomes a SystemLanguage and how a language gives its name.
 * LanguageFromLocaleName is fed locale names, plain language names and decimal numbers through one
 * table of cases, and every language is then sent out by name and number and read back. The
 * numeric values are pinned separately, because the reading back alone would still succeed if the
 * enum were renumbered consistently.
 */
#include "platform/device/SystemLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace rr {
namespace {

// One input and the language it must give; Unknown marks input that has to be refused.
struct MappingCase {
    const char* input;
    SystemLanguage expected;
};

class LanguageMappingTest : public testing::TestWithParam<MappingCase> {};

TEST_P(LanguageMappingTest, MapsToLanguage) {
    // The quotes in the message make blank and padded inputs visible.
    EXPECT_EQ(LanguageFromLocaleName(GetParam().input), GetParam().expected)
        << '"' << GetParam().input << '"';
}

// An encoding after the dot and a modifier after "@" do not affect the result. For Chinese the
// script outranks the region, so "zh-Hant-CN" is traditional although "zh_CN" is simplified.
// Blanks around a value are ignored, as in " 14\n". A malformed tail spoils the whole name: "fr_"
// and "en_US!" are Unknown despite a known language part. The twenty-digit number exceeds 64 bits
// and must be refused, not wrapped round to some valid value.
INSTANTIATE_TEST_SUITE_P(
    Names, LanguageMappingTest,
    testing::Values(
        MappingCase{"fr_FR.UTF-8", SystemLanguage::French}, MappingCase{"fr", SystemLanguage::French},
        MappingCase{"nl_NL", SystemLanguage::Dutch}, MappingCase{"en", SystemLanguage::English},
        MappingCase{"de-AT", SystemLanguage::German}, MappingCase{"deu", SystemLanguage::German},
        MappingCase{"pt_BR", SystemLanguage::Portuguese}, MappingCase{"hi_IN", SystemLanguage::Hindi},
        MappingCase{"zh", SystemLanguage::ChineseSimplified},
        MappingCase{"zh_CN.GB18030", SystemLanguage::ChineseSimplified},
        MappingCase{"zh_SG", SystemLanguage::ChineseSimplified},
        MappingCase{"zh-Hans", SystemLanguage::ChineseSimplified},
        MappingCase{"zh_TW", SystemLanguage::ChineseTraditional},
        MappingCase{"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        MappingCase{"zh-Hant", SystemLanguage::ChineseTraditional},
        MappingCase{"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        MappingCase{"nb_NO.UTF-8", SystemLanguage::Norwegian}, MappingCase{"nn", SystemLanguage::Norwegian},
        MappingCase{"no", SystemLanguage::Norwegian},
        MappingCase{"sr_RS@latin", SystemLanguage::SerboCroatian},
        MappingCase{"hr", SystemLanguage::SerboCroatian}, MappingCase{"bs_BA", SystemLanguage::SerboCroatian},
        MappingCase{"C", SystemLanguage::English}, MappingCase{"C.UTF-8", SystemLanguage::English},
        MappingCase{"POSIX", SystemLanguage::English}, MappingCase{"22", SystemLanguage::Japanese},
        MappingCase{"0", SystemLanguage::Afrikaans}, MappingCase{"43", SystemLanguage::Hindi},
        MappingCase{" 14\n", SystemLanguage::French}, MappingCase{"French", SystemLanguage::French},
        MappingCase{"serbocroatian", SystemLanguage::SerboCroatian},
        MappingCase{"garbage", SystemLanguage::Unknown}, MappingCase{"", SystemLanguage::Unknown},
        MappingCase{"   ", SystemLanguage::Unknown}, MappingCase{"44", SystemLanguage::Unknown},
        MappingCase{"-1", SystemLanguage::Unknown},
        MappingCase{"99999999999999999999", SystemLanguage::Unknown},
        MappingCase{"x", SystemLanguage::Unknown}, MappingCase{"fr_", SystemLanguage::Unknown},
        MappingCase{"en_US!", SystemLanguage::Unknown}, MappingCase{"xx_XX", SystemLanguage::Unknown}));

// The numbers are stored and shared with scripts, so they are checked directly.
TEST(SystemLanguageTest, KeepsItsNumbering) {
    // Unknown is 42 and Hindi 43, so Unknown does not mark the end of the enum and a range check
    // must not use it as the limit.
    const std::pair<SystemLanguage, int32_t> numbers[] = {
        {SystemLanguage::Afrikaans, 0},          {SystemLanguage::Dutch, 9},
        {SystemLanguage::English, 10},           {SystemLanguage::French, 14},
        {SystemLanguage::Japanese, 22},          {SystemLanguage::SerboCroatian, 31},
        {SystemLanguage::ChineseSimplified, 40}, {SystemLanguage::ChineseTraditional, 41},
        {SystemLanguage::Unknown, 42},           {SystemLanguage::Hindi, 43},
    };
    for (const auto& [language, number] : numbers) {
        EXPECT_EQ(static_cast<int32_t>(language), number) << LanguageName(language);
    }
}

TEST(SystemLanguageTest, EveryLanguageReadsBackFromItsNameAndNumber) {
    for (int32_t number = 0; number < kSystemLanguageCount; ++number) {
        const auto language = static_cast<SystemLanguage>(number);
        // This also requires the names to be distinct: two languages with the same name could not
        // both read back as themselves.
        EXPECT_EQ(LanguageFromLocaleName(LanguageName(language)), language) << number;
        EXPECT_EQ(LanguageFromLocaleName(std::to_string(number)), language) << number;
    }
}

TEST(SystemLanguageTest, NamesOutOfRangeValuesUnknown) {
    // The count is the first number past the end and -1 lies just below the start, so a look-up by
    // index needs a check on both sides.
    EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(kSystemLanguageCount)), "Unknown");
    EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(-1)), "Unknown");
}

}  // namespace
}  // namespace rr
