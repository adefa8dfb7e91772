#pragma once
// The game's sounds by name: "<read-only data folder>/Audio/<name>.wav", decoded on the first request
// and kept. A missing or unreadable file logs one line and gives a silent clip of that name (length 0),
// so a broken install plays quietly instead of failing.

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
    std::filesystem::path PathOf(std::string_view name) const;

    // Decodes one file; null (with the reason in `error`) when it cannot.
    static AudioClipRef LoadWav(const std::filesystem::path& path, std::string name, std::string& error);

private:
    std::filesystem::path folder;
    Log& log;
    std::unordered_map<std::string, AudioClipRef> clips;
};

}  // namespace rr
