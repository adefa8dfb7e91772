#pragma once
// The player's language as the game's platform layer numbers it. The numbers are stored in save data
// and sent to the game scripts, so they must never change.

#include <cstdint>
#include <string_view>

namespace rr {

enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

inline constexpr int32_t kSystemLanguageCount = 44;

// Accepts a POSIX locale name or BCP 47 tag ("fr", "fr_FR.UTF-8", "pt-BR", "zh-Hant"), "C"/"POSIX"
// (English), a decimal language number ("22") or an English language name ("French", any case).
// Anything else, including an empty string, gives Unknown.
SystemLanguage LanguageFromLocaleName(std::string_view name);

// The English name ("French"); "Unknown" for values outside the enumeration.
std::string_view LanguageName(SystemLanguage language);

}  // namespace rr
