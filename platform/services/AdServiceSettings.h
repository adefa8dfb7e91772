#pragma once
// Which rewarded-video service the desktop game uses, and how long its local video plays, from the
// "ads" object of <data>/settings.json:
//   {"ads": {"service": "local" | "scripted", "videoSeconds": 5}}
// A missing or damaged file, or a bad value, is logged and leaves the default in place.

#include <filesystem>

namespace rr {

class Log;

struct AdServiceSettings {
    enum class Service { LocalVideo, Scripted };

    static constexpr double kMaxVideoSeconds = 600.0;

    Service service = Service::LocalVideo;
    double videoSeconds = 5.0;

    static AdServiceSettings Load(const std::filesystem::path& file, Log& log);
};

}  // namespace rr
