// Reading the connectivity probe's switch and pace: what a good file says, and the defaults with a
// log line for anything else.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/services/NetworkServiceSettings.h"
#include "tests/support/GameFixture.h"

namespace rr {
namespace {

// Each case overwrites the same settings.json and loads it with a new Log, so a line counted in
// one case can't leak into the next.
TEST(NetworkServiceSettingsTest, TheProbesSwitchAndIntervalAreReadAndBadValuesKeepTheDefaults) {
    struct Case {
        const char* name;
        const char* text;
        bool enabled;
        double interval;
        // True where a value is refused. A missing key is not an error: it takes the default
        // silently.
        bool logged;
    };
    // An interval of 5 is taken as given, while 0, 3600 and the text "2" each fall back to 2.0
    // with a log line; the text is not converted to a number.
    const Case cases[] = {
        {"neither given", R"({"connectivity": {}})", true, 2.0, false},
        {"switched off, 5 s", R"({"connectivity": {"enabled": false, "intervalSeconds": 5}})", false, 5.0,
         false},
        {"switch as text", R"({"connectivity": {"enabled": "no"}})", true, 2.0, true},
        {"no interval", R"({"connectivity": {"intervalSeconds": 0}})", true, 2.0, true},
        {"an hour", R"({"connectivity": {"intervalSeconds": 3600}})", true, 2.0, true},
        {"interval as text", R"({"connectivity": {"intervalSeconds": "2"}})", true, 2.0, true},
    };
    std::filesystem::path folder = test::MakeTempFolder("rr-network-settings");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = folder / "settings.json";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Load reads it.
        std::ofstream(file) << c.text;
        Log log(false);
        int lines = 0;
        log.AddSink([&lines](LogLevel, std::string_view) { ++lines; });
        NetworkServiceSettings settings = NetworkServiceSettings::Load(file, log);
        EXPECT_EQ(settings.probeEnabled, c.enabled);
        EXPECT_DOUBLE_EQ(settings.probeIntervalSeconds, c.interval);
        EXPECT_EQ(lines > 0, c.logged);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rr
