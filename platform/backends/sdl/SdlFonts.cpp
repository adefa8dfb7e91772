// SDL backend: fonts (see SdlFonts.h).
#include "platform/backends/sdl/SdlFonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>

#include "platform/engine/Log.h"

namespace rr {

namespace {

// Yields an empty path when the pattern doesn't parse or the match names no file, which callers
// read as "no font".
std::string Match(const char* pattern) {
    std::string path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (pat == nullptr) {
        return path;
    }
    // Both substitutions have to run before FcFontMatch: they fill in the configuration's rules
    // and the defaults that the matching relies on.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        FcChar8* file = nullptr;
        // `file` points into the match's own storage, so it is copied to `path` before the match
        // is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return path;
}

// Next code point of UTF-8 text; malformed bytes come back as U+FFFD one at a time.
std::uint32_t Next(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) {
        return c;
    }
    // The lead byte's high bits give the number of bytes that follow; a stray continuation byte
    // gives -1.
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) {
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: E3 81 82 has two extra bytes, so E3 & 0x0F is
    // 3, then 0xC1, then 0x3042.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

bool SdlFonts::Open(Log& log, const std::filesystem::path& own) {
    if (TTF_Init() != 0) {
        log.Error(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }
    ttfReady = true;
    fontconfigReady = FcInit() == FcTrue;
    // Both arrays follow the order of Face, because Sized indexes `paths` by its value.
    const char* files[3] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "wqy-microhei.ttc"};
    const char* patterns[3] = {"sans-serif:style=Book", "sans-serif:bold", "sans-serif:lang=ja"};
    for (int i = 0; i < 3; ++i) {
        std::error_code ec;
        std::filesystem::path file = own / files[i];
        // With `ec` passed, a file that can't be examined counts as missing instead of throwing.
        paths[i] =
            !own.empty() && std::filesystem::is_regular_file(file, ec) ? file.string() : Match(patterns[i]);
    }
    for (const std::string& path : paths) {
        log.Info("Text: font " + (path.empty() ? std::string("(none)") : path));
    }
    // A missing bold file alone is no failure, since For emboldens the regular face instead.
    if (paths[0].empty() && paths[2].empty()) {
        log.Error("Text: no font found; texts will not be drawn");
        return false;
    }
    return true;
}

void SdlFonts::Close() {
    // Fonts are closed before TTF_Quit, while the library is still up. The cleared map and flags
    // let the destructor call this again after an explicit Close.
    for (auto& [key, font] : sized) {
        TTF_CloseFont(font);
    }
    sized.clear();
    if (ttfReady) {
        TTF_Quit();
        ttfReady = false;
    }
    if (fontconfigReady) {
        FcFini();  // its configuration would otherwise outlive every renderer
        fontconfigReady = false;
    }
}

TTF_Font* SdlFonts::Sized(Face face, int pixels, int outline, bool embolden) {
    // Outline and style are set on the font object itself, so each combination needs its own.
    auto key = std::make_tuple(static_cast<int>(face), pixels, outline, embolden);
    if (auto it = sized.find(key); it != sized.end()) {
        return it->second;
    }
    const std::string& path = paths[static_cast<int>(face)];
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
    if (font != nullptr) {
        TTF_SetFontOutline(font, outline);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (embolden) {
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
    }
    // A failed open is stored too, as nullptr, so it isn't retried on every call. The map owns the
    // fonts; returned pointers last until Close.
    sized[key] = font;
    return font;
}

bool SdlFonts::Covers(TTF_Font* font, std::string_view utf8) const {
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = Next(utf8, i);
        // Control characters such as line breaks need no glyph.
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) {
            return false;
        }
    }
    return true;
}

TTF_Font* SdlFonts::For(std::string_view utf8, int pixels, bool bold, int outline) {
    pixels = pixels < 4 ? 4 : pixels > 400 ? 400 : pixels;
    TTF_Font* latin = Sized(bold ? Face::Bold : Face::Regular, pixels, outline);
    if (latin == nullptr && bold) {
        latin = Sized(Face::Regular, pixels, outline, true);
    }
    if (latin != nullptr && Covers(latin, utf8)) {
        return latin;
    }
    TTF_Font* cjk = Sized(Face::Cjk, pixels, outline, bold);
    // Without a CJK face, the Latin one is returned even though it lacks some glyphs.
    return cjk != nullptr ? cjk : latin;
}

}  // namespace rr
