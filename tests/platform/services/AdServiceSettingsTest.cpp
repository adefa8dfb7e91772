// Reading the ad service's settings: what a good file says, and the defaults for anything else.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/services/AdServiceSettings.h"
#include "tests/support/GameFixture.h"

namespace rr {
namespace {

// Each case writes its text to settings.json, loads it with a fresh Log and compares both fields
// and whether something was logged. The fields fall back separately: an unknown service with
// videoSeconds 3 still yields 3.0, and a length of -1 still leaves the scripted service.
TEST(AdServiceSettingsTest, AGoodFileIsReadAndAnythingElseFallsBackWithALogLine) {
    using Service = AdServiceSettings::Service;
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        Service service;
        double videoSeconds;
        // True if Load must log at least one line; how many it logs is not checked.
        bool logged;
    };
    // The defaults are LocalVideo and 5.0 s. A readable file without an ads section gets them
    // silently, while a missing file gets them with a log line.
    const Case cases[] = {
        {"scripted, 2.5 s", R"({"ads": {"service": "scripted", "videoSeconds": 2.5}})", Service::Scripted,
         2.5, false},
        {"local, 8 s", R"({"ads": {"service": "local", "videoSeconds": 8}, "other": 1})", Service::LocalVideo,
         8.0, false},
        {"no ads section", R"({"analytics": {}})", Service::LocalVideo, 5.0, false},
        {"no file", nullptr, Service::LocalVideo, 5.0, true},
        {"damaged", R"({"ads": {"service": "scr)", Service::LocalVideo, 5.0, true},
        {"not an object", "[1, 2]", Service::LocalVideo, 5.0, true},
        {"ads not an object", R"({"ads": "scripted"})", Service::LocalVideo, 5.0, true},
        {"unknown service", R"({"ads": {"service": "cloud", "videoSeconds": 3}})", Service::LocalVideo, 3.0,
         true},
        {"negative length", R"({"ads": {"service": "scripted", "videoSeconds": -1}})", Service::Scripted, 5.0,
         true},
        {"text length", R"({"ads": {"videoSeconds": "5"}})", Service::LocalVideo, 5.0, true},
        {"a day long", R"({"ads": {"videoSeconds": 86400}})", Service::LocalVideo, 5.0, true},
    };
    std::filesystem::path folder = test::MakeTempFolder("rr-settings");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = folder / "settings.json";
        // Takes away the previous case's file. The "no file" case writes nothing, so without this
        // it would read the text left by the case before it.
        std::filesystem::remove(file);
        if (c.text != nullptr) {
            // The temporary stream is closed at the end of this statement, so the text is in the
            // file before Load opens it.
            std::ofstream(file) << c.text;
        }
        Log log(false);
        int lines = 0;
        log.AddSink([&lines](LogLevel, std::string_view) { ++lines; });
        AdServiceSettings settings = AdServiceSettings::Load(file, log);
        EXPECT_EQ(settings.service, c.service);
        EXPECT_DOUBLE_EQ(settings.videoSeconds, c.videoSeconds);
        EXPECT_EQ(lines > 0, c.logged);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rr
