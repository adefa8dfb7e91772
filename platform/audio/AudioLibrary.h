#pragma once
// The game's sounds by name: "<read-only data folder>/Audio/<name>.wav", decoded on the first request
// and kept. A missing or unreadable file logs one line and gives a silent clip of that name (length 0),
// so a broken install plays quietly instead of failing. Music is asked for with GetStreamed: only its
// header is read here, and its voice reads the file as it plays. A name keeps the clip it was first
// asked for as.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

namespace rr {

class AudioLibrary {
public:
    AudioLibrary(std::filesystem::path readOnlyDataFolder, Log& log);

    AudioClipRef Get(std::string_view name);
    AudioClipRef GetStreamed(std::string_view name);
    std::filesystem::path PathOf(std::string_view name) const;

    // Decodes one file; null (with the reason in `error`) when it cannot.
    static AudioClipRef LoadWav(const std::filesystem::path& path, std::string name, std::string& error);
    // Reads the header only; null (with the reason) when the file cannot be played.
    static AudioClipRef OpenStreamed(const std::filesystem::path& path, std::string name, std::string& error);

private:
    AudioClipRef Find(std::string_view name, bool streamed);

    std::filesystem::path folder;
    Log& log;
    std::unordered_map<std::string, AudioClipRef> clips;
};

}  // namespace rr
