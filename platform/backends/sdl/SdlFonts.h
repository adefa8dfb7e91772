#pragma once
// SDL backend: the interface fonts. Implements: a regular and a bold Latin/Cyrillic face and a CJK
// face (its bold drawn by SDL_ttf's emboldening, as is Latin bold when no bold file is found), the game's own
// files (its data folder's Fonts) first and fontconfig's match where one is missing, opened with SDL_ttf at
// any pixel size (cached per size). Not: right-to-left shaping, per-glyph fallback inside one string (a
// string that the Latin face cannot show is drawn whole with the CJK face).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include <SDL_ttf.h>

namespace rr {

class Log;

class SdlFonts {
public:
    // `own` is the folder of the game's font files; empty: the system's only.
    bool Open(Log& log, const std::filesystem::path& own = {});
    void Close();
    ~SdlFonts() { Close(); }

    // The face for this text at this size; nullptr when no font could be opened at all.
    TTF_Font* For(std::string_view utf8, int pixels, bool bold, int outline);

private:
    enum class Face { Regular, Bold, Cjk };
    // `embolden`: the face's outlines thickened, for a face that has no bold file of its own.
    TTF_Font* Sized(Face face, int pixels, int outline, bool embolden = false);
    bool Covers(TTF_Font* font, std::string_view utf8) const;

    std::string paths[3];
    std::map<std::tuple<int, int, int, bool>, TTF_Font*> sized;
    bool ttfReady = false;
    bool fontconfigReady = false;
};

}  // namespace rr
