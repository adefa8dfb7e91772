// The credits' addresses in settings.json: only what the URL opener would open is kept.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/services/LinkSettings.h"
#include "tests/support/GameFixture.h"

namespace rr {
namespace {

// Loads a settings file with six credit entries and expects the two plain web addresses in the
// result. The other four, a script, a local file, a number and an address with a space, must be
// left out, and each must be named in the log.
TEST(LinkSettingsTest, CreditAddressesAreKeptOnlyWhenTheOpenerWouldOpenThem) {
    std::filesystem::path file = test::MakeTempFolder("rr-links") / "settings.json";
    std::ofstream(file) << R"json({"links": {"storePage": "https://example.net/store", "credits": {
        "Good": "https://example.net/good", "Plain": "http://example.net/plain",
        "Script": "javascript:alert(1)", "Local": "file:///etc/passwd", "Number": 4,
        "Spaced": "https://example.net/a b"}}})json";
    Log log(false);
    std::vector<std::string> lines;
    // The sink is added before Load, because the refusals are logged while the file is read.
    log.AddSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    LinkSettings settings = LinkSettings::Load(file, log);
    EXPECT_EQ(settings.credits,
              (std::map<std::string, std::string, std::less<>>{{"Good", "https://example.net/good"},
                                                               {"Plain", "http://example.net/plain"}}));
    // Only the key's path is searched for, so the rest of the message may change freely.
    for (const char* refused : {"Script", "Local", "Number", "Spaced"}) {
        bool logged = false;
        for (const std::string& line : lines) {
            logged = logged || line.find(std::string("links.credits.") + refused) != std::string::npos;
        }
        EXPECT_TRUE(logged) << refused;
    }
}

}  // namespace
}  // namespace rr
