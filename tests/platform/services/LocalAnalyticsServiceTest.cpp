// The desktop analytics service: one JSON line per design event, appended; a line torn by a crash
// does not swallow the next; the file is capped with one older file kept.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/LocalAnalyticsService.h"
#include "tests/support/GameFixture.h"

namespace rr {
namespace {

using Clock = std::chrono::system_clock;

// Gives each test its own folder, a clock it can set through `now`, and a list of what was logged.
// Services come from Make, so several can be opened on the same file one after another, as
// separate runs of the game would do.
class LocalAnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = test::MakeTempFolder("rr-analytics");
        file = folder / "analytics.jsonl";
        log.AddSink([this](LogLevel, std::string_view text) { logLines.emplace_back(text); });
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The clock function reads `now` through the fixture each time it is called, so a test can
    // move the time after the service is made. The service must not outlive the fixture for the
    // same reason.
    LocalAnalyticsService Make(std::uintmax_t maxBytes = LocalAnalyticsService::kDefaultMaxBytes) {
        return LocalAnalyticsService(
            file, log, [this] { return now; }, maxBytes);
    }
    // getline also returns a last piece that has no line break, so a torn line at the end of the
    // file is counted too.
    static std::vector<std::string> Lines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // Binary mode keeps the bytes as they are, so the comparison covers the line breaks as well.
    static std::string Contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::filesystem::path file;
    Log log{false};
    std::vector<std::string> logLines;
    // This is 2026-12-24 21:05:09.042 UTC. The milliseconds are there to show that they are
    // written with leading zeros, as .042.
    Clock::time_point now = Clock::from_time_t(1798146309) + std::chrono::milliseconds(42);
};

// Compares the whole file byte for byte, so the two refused events, one before Initialise and one
// with empty text, must have left no trace in it.
TEST_F(LocalAnalyticsServiceTest, EachEventIsOneJsonLineWithTimeTextAndAValueOnlyWhenThereIsOne) {
    LocalAnalyticsService service = Make();
    EXPECT_FALSE(service.SendDesignEvent("MainMenu")) << "nothing is taken before Initialise";
    service.Initialise();
    service.Initialise();  // every scene's analytics object asks; the file opens once
    ASSERT_TRUE(service.IsInitialised());
    EXPECT_TRUE(service.SendDesignEvent("Game:Character:Fish"));
    // Moves the second event from 21:05:09 to 21:06:39.
    now += std::chrono::seconds(90);
    EXPECT_TRUE(service.SendDesignEvent("LanguageChange:German", 2.5));
    EXPECT_FALSE(service.SendDesignEvent("")) << "an empty text is no event";
    EXPECT_EQ(Contents(file),
              "{\"time\":\"2026-12-24T21:05:09.042Z\",\"event\":\"Game:Character:Fish\"}\n"
              "{\"time\":\"2026-12-24T21:06:39.042Z\",\"event\":\"LanguageChange:German\",\"value\":2.5}\n");
}

// The file ends up with four lines: MainMenu, the torn piece, Settings and ShopVisit. Without a
// line break added first, Settings would be glued to the torn piece and lost with it.
TEST_F(LocalAnalyticsServiceTest, ARunAppendsAndALineTornByACrashIsClosedOffBeforeTheNext) {
    {
        // The inner block destroys the first service before the test appends to the file itself.
        LocalAnalyticsService first = Make();
        first.Initialise();
        first.SendDesignEvent("MainMenu");
    }
    // What a crash in the middle of a write leaves: part of a line, no line break.
    std::ofstream(file, std::ios::app) << "{\"time\":\"2026-12-24T21:05:09.042Z\",\"ev";
    LocalAnalyticsService second = Make();
    second.Initialise();
    second.SendDesignEvent("Settings");
    second.SendDesignEvent("ShopVisit");
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "MainMenu");
    EXPECT_FALSE(nlohmann::json::accept(lines[1])) << "the torn line stays as it was";
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "Settings");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["event"], "ShopVisit");
}

// Event0 and Event1 take 106 bytes, and a third line would make 159, over the cap of 120. So
// Event2 starts a new file, and Event4 does it again, replacing the older file that held Event0
// and Event1.
TEST_F(LocalAnalyticsServiceTest, PastItsCapTheFileMovesAsideReplacingTheOlderOne) {
    // Each line is 53 bytes: two fit under the cap, the third starts a new file.
    LocalAnalyticsService service = Make(120);
    service.Initialise();
    for (const char* text : {"Event0", "Event1", "Event2", "Event3", "Event4"}) {
        ASSERT_TRUE(service.SendDesignEvent(text));
    }
    auto events = [](const std::filesystem::path& path) {
        std::vector<std::string> texts;
        // parse throws on a line that is not valid JSON, so a line split between the two files
        // would fail the test.
        for (const std::string& line : Lines(path)) {
            texts.push_back(nlohmann::json::parse(line)["event"]);
        }
        return texts;
    };
    EXPECT_EQ(events(file), (std::vector<std::string>{"Event4"}));
    EXPECT_EQ(events(service.OlderFilePath()), (std::vector<std::string>{"Event2", "Event3"}))
        << "one older file only: the first two are gone";
    EXPECT_LE(std::filesystem::file_size(file), 120u);
    EXPECT_LE(std::filesystem::file_size(service.OlderFilePath()), 120u);
}

// A folder of the same name makes opening fail. The service then stays uninitialised and refuses
// events.
TEST_F(LocalAnalyticsServiceTest, AFileThatCannotBeOpenedIsLoggedAndTakesNoEvents) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    LocalAnalyticsService service = Make();
    service.Initialise();
    EXPECT_FALSE(service.IsInitialised());
    EXPECT_FALSE(service.SendDesignEvent("MainMenu"));
    // One line in all: the refused event after it adds no second message.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("design events are not recorded"), std::string::npos) << logLines[0];
}

// The bytes 0xFF and 0xFE cannot occur in UTF-8. The event must still be taken and its line must
// parse; what is written in place of those bytes is not checked.
TEST_F(LocalAnalyticsServiceTest, TextsThatAreNotValidUtf8AreWrittenAsValidJson) {
    LocalAnalyticsService service = Make();
    service.Initialise();
    ASSERT_TRUE(service.SendDesignEvent("CharacterUnlock:\xff\xfe"));
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(nlohmann::json::accept(lines[0])) << lines[0];
}

}  // namespace
}  // namespace rr
