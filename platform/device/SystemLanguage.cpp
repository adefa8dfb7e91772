/*
 * Turns a locale name, a language number or an English language name into a SystemLanguage, and a
 * SystemLanguage back into its English name. The input is trimmed and then tried in turn as a
 * number, as an entry of kNames, and as a locale whose first subtag is looked up in kCodes;
 * Chinese alone needs the later subtags too. Input that fits none of these ends as Unknown rather
 * than as an error. Nothing here keeps state, and the split subtags are views into the caller's
 * text, used only during the call.
 */
#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace rr {

namespace {

// clang-format off
constexpr std::array<std::string_view, kSystemLanguageCount> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan",
    "Chinese", "Czech", "Danish", "Dutch", "English", "Estonian",
    "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean",
    "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian",
    "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish",
    "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown", "Hindi",
};
// clang-format on

struct CodeEntry {
    // Two or three letters, since FromLocale turns away other lengths before it searches the
    // table. Several codes may share one language, and case does not matter.
    std::string_view code;
    SystemLanguage language;
};

// ISO 639-1 codes, the ISO 639-2 codes glibc and other platforms also use, and a few withdrawn codes
// (iw, in, mo, sh) that older systems still report.
constexpr CodeEntry kCodes[] = {
    {"af", SystemLanguage::Afrikaans},      {"afr", SystemLanguage::Afrikaans},
    {"ar", SystemLanguage::Arabic},         {"ara", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},         {"eus", SystemLanguage::Basque},
    {"baq", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bel", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},
    {"bul", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cat", SystemLanguage::Catalan},       {"zh", SystemLanguage::Chinese},
    {"zho", SystemLanguage::Chinese},       {"chi", SystemLanguage::Chinese},
    {"cs", SystemLanguage::Czech},          {"ces", SystemLanguage::Czech},
    {"cze", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"dan", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"nld", SystemLanguage::Dutch},         {"dut", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},        {"eng", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},       {"est", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},        {"fao", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},        {"fin", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},         {"fra", SystemLanguage::French},
    {"fre", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"deu", SystemLanguage::German},        {"ger", SystemLanguage::German},
    {"el", SystemLanguage::Greek},          {"ell", SystemLanguage::Greek},
    {"gre", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},         {"heb", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},      {"hun", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},      {"isl", SystemLanguage::Icelandic},
    {"ice", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},     {"ind", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},        {"ita", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},       {"jpn", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},         {"kor", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},        {"lav", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},     {"lit", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},      {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},      {"nob", SystemLanguage::Norwegian},
    {"nno", SystemLanguage::Norwegian},     {"nor", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},         {"pol", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},     {"por", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},       {"mo", SystemLanguage::Romanian},
    {"ron", SystemLanguage::Romanian},      {"rum", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},        {"rus", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian},  {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian},  {"sh", SystemLanguage::SerboCroatian},
    {"srp", SystemLanguage::SerboCroatian}, {"hrv", SystemLanguage::SerboCroatian},
    {"bos", SystemLanguage::SerboCroatian}, {"hbs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},         {"slk", SystemLanguage::Slovak},
    {"slo", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"slv", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"spa", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"swe", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tha", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"tur", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"ukr", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"vie", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
    {"hin", SystemLanguage::Hindi},
};

// Changes ASCII letters only and ignores the process locale, so a Turkish locale cannot alter how
// "I" matches.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
// A plain range test, which also takes negative char values, for which std::isalpha is undefined.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: std::equal reads as many characters from b as a has and
    // would run past a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpace);
    // Text that is all white space gives an empty view, which LanguageFromLocaleName reports as
    // Unknown.
    if (first == std::string_view::npos) {
        return {};
    }
    // A first non-space character exists by now, so the search for the last one cannot fail. For "
    // fr\n" first is 1 and last is 2, giving a length of 2.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Gives at least one element, even for empty text, so FromLocale may call front() unchecked.
// "zh_Hant-TW" gives "zh", "Hant" and "TW"; "fr_" gives "fr" and an empty part, which is kept so
// that FromLocale can reject it.
std::vector<std::string_view> SplitSubtags(std::string_view base) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = base.find_first_of("_-", start);
        parts.push_back(
            base.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Chinese has to be split by script: an explicit script subtag wins, otherwise the regions that write
// traditional characters, otherwise simplified (the mainland default).
SystemLanguage ChineseVariant(const std::vector<std::string_view>& subtags) {
    // Starts at 1 because element 0 is the language code. The scripts get a full pass before any
    // region is looked at, so "zh-TW-Hans" is simplified although the region comes first.
    for (size_t i = 1; i < subtags.size(); ++i) {
        if (EqualsIgnoringCase(subtags[i], "Hant")) {
            return SystemLanguage::ChineseTraditional;
        }
        if (EqualsIgnoringCase(subtags[i], "Hans")) {
            return SystemLanguage::ChineseSimplified;
        }
    }
    for (size_t i = 1; i < subtags.size(); ++i) {
        for (std::string_view region : {"TW", "HK", "MO"}) {
            if (EqualsIgnoringCase(subtags[i], region)) {
                return SystemLanguage::ChineseTraditional;
            }
        }
    }
    // Reached by a bare "zh" and by regions outside the list, such as "zh_CN". The plain Chinese
    // value therefore never comes from a locale, only from the name "Chinese" or the number 6.
    return SystemLanguage::ChineseSimplified;
}

SystemLanguage FromLocale(std::string_view name) {
    // "ll_CC.codeset@modifier": only the part before the codeset and modifier names the language.
    const std::string_view base = name.substr(0, name.find_first_of(".@"));
    // Tested before the length check below, which would refuse the single letter "C". The codeset
    // is already cut off, so "C.UTF-8" matches as well; the comparison is case-sensitive.
    if (base == "C" || base == "POSIX") {
        return SystemLanguage::English;
    }
    const auto subtags = SplitSubtags(base);
    const std::string_view code = subtags.front();
    if (code.size() < 2 || code.size() > 3 || !std::all_of(code.begin(), code.end(), IsAlpha)) {
        return SystemLanguage::Unknown;
    }
    // One malformed subtag rejects the whole name, even when its language code is known: "fr_" and
    // "en_US!" both give Unknown. Eight characters is the longest subtag BCP 47 allows.
    for (size_t i = 1; i < subtags.size(); ++i) {
        const auto tag = subtags[i];
        if (tag.empty() || tag.size() > 8 ||
            !std::all_of(tag.begin(), tag.end(), [](char c) { return IsAlpha(c) || IsDigit(c); })) {
            return SystemLanguage::Unknown;
        }
    }
    for (const auto& entry : kCodes) {
        if (EqualsIgnoringCase(entry.code, code)) {
            // Only Chinese depends on the remaining subtags; "pt-BR" and "pt-PT" both give
            // Portuguese.
            return entry.language == SystemLanguage::Chinese ? ChineseVariant(subtags) : entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace

SystemLanguage LanguageFromLocaleName(std::string_view name) {
    name = Trim(name);
    // Has to come before the digit test, because std::all_of is true for an empty range.
    if (name.empty()) {
        return SystemLanguage::Unknown;
    }
    if (std::all_of(name.begin(), name.end(), IsDigit)) {
        int32_t value = -1;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
        // A number too large for int32_t sets error and gives Unknown. The highest number accepted
        // is one below the count: "43" is Hindi and "44" is Unknown.
        if (error != std::errc{} || end != name.data() + name.size() || value < 0 ||
            value >= kSystemLanguageCount) {
            return SystemLanguage::Unknown;
        }
        return static_cast<SystemLanguage>(value);
    }
    // The position in kNames is the enumerator's number, so the table must keep the order of the
    // enumeration. No name is as short as a language code, so trying names first cannot hide a
    // code.
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (EqualsIgnoringCase(kNames[i], name)) {
            return static_cast<SystemLanguage>(i);
        }
    }
    return FromLocale(name);
}

std::string_view LanguageName(SystemLanguage language) {
    const auto index = static_cast<int32_t>(language);
    // An enum class with a fixed underlying type can hold any int32_t, for example one cast from a
    // stored number, so the index is checked before it is used.
    if (index < 0 || index >= kSystemLanguageCount) {
        return "Unknown";
    }
    return kNames[static_cast<size_t>(index)];
}

}  // namespace rr
