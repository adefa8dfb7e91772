/*
 * Checks how a Device settles its model, language, clock, month names and folders from a
 * DeviceConfig, the process environment and its own fallbacks. The fixture clears the environment,
 * makes a scratch folder and gathers what the log reports, then restores the environment and
 * deletes the folder. Tests start from Config(), change the setting under test, build a Device and
 * compare the value it settled on and, where it matters, the problems logged. The environment
 * belongs to the whole process, so the tests count on running one after another within it.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace rr {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

// The variables Device reads; each test starts with all of them unset and gets them back afterwards.
constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL",        "LC_MESSAGES", "LC_TIME",
                                      "LANG",     "XDG_DATA_HOME", "HOME",        "TMPDIR"};

// googletest builds a fresh fixture for each test, so logged problems and saved variables never
// carry over from one test to the next.
class DeviceTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name)) {
                saved[name] = value;
            }
            unsetenv(name);
        }
        // TMPDIR is already unset here, so the scratch folder is made in the system's default
        // place. mkdtemp replaces the X characters in place: it needs a writable string, and root
        // can be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "rr-device-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Puts Device's temporary fallback inside root, where the fallback tests expect it and
        // TearDown deletes it.
        setenv("TMPDIR", root.c_str(), 1);
        log.SetEchoToStderr(false);
        log.AddSink([this](LogLevel level, std::string_view text) {
            // Every level but Info counts as a problem, so a test can compare the list's size with
            // the number of complaints it expects.
            if (level != LogLevel::Info) {
                problems.emplace_back(text);
            }
        });
    }

    void TearDown() override {
        // Unsets first, because a variable that a test set but that was missing at the start has
        // no entry in `saved` and would otherwise leak into the next test.
        for (const char* name : kVariables) {
            unsetenv(name);
        }
        for (const auto& [name, value] : saved) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        // With an error code, remove_all reports a failed cleanup through it and does not throw a
        // filesystem_error out of TearDown.
        std::error_code error;
        fs::remove_all(root, error);
    }

    // Keeps the tests out of the real home folder and independent of installed data and locales.
    DeviceConfig Config() const {
        // The read-only folder must exist to be accepted without a complaint, so root itself
        // serves. The persistent one does not exist yet and is left for Device to create.
        DeviceConfig config;
        config.readOnlyDataFolder = root;
        config.cultureLocale = "C";
        config.persistentDataFolder = root / "saves";
        return config;
    }

    // Holds only the variables that were set at the start; the others have no entry and stay unset
    // afterwards.
    std::map<std::string, std::string> saved;
    fs::path root;
    Log log;
    // Grows over the whole test, across all Devices built with this log. Tests that count per case
    // clear it at the top of their loop.
    std::vector<std::string> problems;
};

TEST_F(DeviceTest, ModelOverrideIsTrimmedAndBlankOneFallsBackToDetected) {
    const Device detected(Config(), log);
    EXPECT_FALSE(detected.DeviceModel().empty());
    EXPECT_TRUE(problems.empty());

    auto config = Config();
    config.model = "  Test Phone 3 \n";
    EXPECT_EQ(Device(config, log).DeviceModel(), "Test Phone 3");

    // A blank model counts as none. The one problem expected below belongs to this Device alone,
    // as the detected and the trimmed model are settled silently.
    config.model = " ";
    EXPECT_EQ(Device(config, log).DeviceModel(), detected.DeviceModel());
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(DeviceTest, LanguageOverrideBeatsEnvironmentUnlessUnknown) {
    // German is not the answer to any valid code below, so getting it shows that the override was
    // dropped and the environment used.
    setenv("LANG", "de_DE.UTF-8", 1);
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"fr", SystemLanguage::French},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"22", SystemLanguage::Japanese},
        {"klingon", SystemLanguage::German},
    };
    for (const auto& [code, expected] : cases) {
        auto config = Config();
        config.language = code;
        EXPECT_EQ(Device(config, log).Language(), expected) << code;
    }
    // Four Devices were built, and only the one given "klingon" may complain.
    EXPECT_EQ(problems.size(), 1u);
}

// One row of values for LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in falling priority, with the
// language they must give.
struct LanguageEnvironment {
    const char* language;
    const char* all;
    const char* messages;
    const char* lang;
    SystemLanguage expected;
};

TEST_F(DeviceTest, LanguageFromEnvironmentInPriorityOrder) {
    // An empty value counts as missing and passes the choice on. In the first row the first entry
    // of "de:fr" wins; in the fifth, "garbage" is passed over and sv_SE decides. C.UTF-8 names no
    // language yet gives English, while nothing usable at all gives Unknown.
    const LanguageEnvironment cases[] = {
        {"de:fr", "es_ES", "pl_PL", "it_IT", SystemLanguage::German},
        {"", "es_ES.UTF-8", "pl_PL", "it_IT", SystemLanguage::Spanish},
        {"", "", "pl_PL", "it_IT", SystemLanguage::Polish},
        {"", "", "", "it_IT", SystemLanguage::Italian},
        {"garbage", "", "", "sv_SE", SystemLanguage::Swedish},
        {"", "", "", "C.UTF-8", SystemLanguage::English},
        {"", "", "", "", SystemLanguage::Unknown},
        {"", "", "", "garbage", SystemLanguage::Unknown},
    };
    for (const auto& entry : cases) {
        setenv("LANGUAGE", entry.language, 1);
        setenv("LC_ALL", entry.all, 1);
        setenv("LC_MESSAGES", entry.messages, 1);
        setenv("LANG", entry.lang, 1);
        EXPECT_EQ(Device(Config(), log).Language(), entry.expected)
            << entry.language << '|' << entry.all << '|' << entry.messages << '|' << entry.lang;
    }
}

// Brackets Now() between two readings of the system clock, so no timing assumption is made.
void ExpectClockOffset(const Device& device, double seconds) {
    // Converted once to the clock's own ticks, so both bounds are moved by the same amount.
    const auto offset =
        std::chrono::duration_cast<system_clock::duration>(std::chrono::duration<double>(seconds));
    const auto before = system_clock::now();
    const auto now = device.Now();
    const auto after = system_clock::now();
    // If the readings are 10 and 11 seconds and the offset is 100, Now() must lie between 110 and
    // 111, ends included.
    EXPECT_GE(now, before + offset);
    EXPECT_LE(now, after + offset);
}

TEST_F(DeviceTest, ClockOffsetFromConfigIsCheckedAndApplied) {
    struct Case {
        double configured;
        double expected;
        bool warns;
    };
    // NaN and infinity have no usable size and become 0, while a finite value that is too large is
    // held at the limit with its sign kept. Each of these warns once; values in range pass
    // silently.
    const Case cases[] = {
        {0, 0, false},
        {3600.5, 3600.5, false},
        {-86400, -86400, false},
        {std::numeric_limits<double>::quiet_NaN(), 0, true},
        {std::numeric_limits<double>::infinity(), 0, true},
        {1e300, Device::kMaxClockOffsetSeconds, true},
        {-1e300, -Device::kMaxClockOffsetSeconds, true},
    };
    for (const auto& entry : cases) {
        problems.clear();
        auto config = Config();
        config.clockOffsetSeconds = entry.configured;
        const Device device(config, log);
        EXPECT_EQ(device.ClockOffsetSeconds(), entry.expected) << entry.configured;
        EXPECT_EQ(problems.size(), entry.warns ? 1u : 0u) << entry.configured;
        ExpectClockOffset(device, entry.expected);
    }
}

TEST_F(DeviceTest, ShiftClockAccumulatesAndIgnoresBadShifts) {
    auto config = Config();
    config.clockOffsetSeconds = 100;
    Device device(config, log);
    device.ShiftClock(60);
    device.ShiftClock(-7200);
    // 100 + 60 - 7200 = -7040: shifts add to the configured offset and do not replace it.
    EXPECT_EQ(device.ClockOffsetSeconds(), -7040);
    ExpectClockOffset(device, -7040);

    device.ShiftClock(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(device.ClockOffsetSeconds(), -7040);
    // Unlike NaN, which leaves the offset as it was, a huge finite shift moves it to the limit.
    // Each of the two is reported once.
    device.ShiftClock(1e300);
    EXPECT_EQ(device.ClockOffsetSeconds(), Device::kMaxClockOffsetSeconds);
    ExpectClockOffset(device, Device::kMaxClockOffsetSeconds);
    EXPECT_EQ(problems.size(), 2u);
}

TEST_F(DeviceTest, MonthNamesFallBackToEnglishWhenLocaleMissing) {
    const std::array<std::string, 12> english = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    auto config = Config();
    config.cultureLocale = "C";
    const Device plain(config, log);
    EXPECT_EQ(plain.AbbreviatedMonthNames(), english);
    EXPECT_TRUE(problems.empty());

    // A locale the system does not have: the Device must report "C" as its locale, not the name it
    // was asked for.
    config.cultureLocale = "xx_NOWHERE.UTF-8";
    const Device missing(config, log);
    EXPECT_EQ(missing.CultureLocale(), "C");
    EXPECT_EQ(missing.AbbreviatedMonthNames(), english);
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(DeviceTest, CultureLocaleFromConfigThenEnvironment) {
    struct Case {
        // No value and an empty one both leave the choice to the environment.
        std::optional<std::string> configured;
        const char* all;
        const char* time;
        const char* lang;
        const char* expected;
    };
    // The names within a row differ where priority is tested, so the result tells which source
    // won. In the last row LC_ALL is chosen although it cannot be loaded: the result is "C", and
    // LANG is not tried next.
    const Case cases[] = {
        {"POSIX", "C.UTF-8", "C.UTF-8", "C.UTF-8", "POSIX"},
        {"", "C.UTF-8", "POSIX", "C", "C.UTF-8"},
        {std::nullopt, "", "POSIX", "C.UTF-8", "POSIX"},
        {std::nullopt, "", "", "C.UTF-8", "C.UTF-8"},
        {std::nullopt, "", "", "", "C"},
        {std::nullopt, "xx_NOWHERE", "", "C.UTF-8", "C"},
    };
    for (const auto& entry : cases) {
        setenv("LC_ALL", entry.all, 1);
        setenv("LC_TIME", entry.time, 1);
        setenv("LANG", entry.lang, 1);
        auto config = Config();
        config.cultureLocale = entry.configured;
        EXPECT_EQ(Device(config, log).CultureLocale(), entry.expected) << entry.all << '|' << entry.time;
    }
}

TEST_F(DeviceTest, PersistentDataFolderIsChosenAndCreated) {
    struct Case {
        std::string xdgDataHome;
        fs::path expected;
        size_t problems;
    };
    // Used when XDG_DATA_HOME is empty or relative; only the relative value is worth a complaint.
    const fs::path homeData = root / "home" / ".local" / "share" / "rillrunner";
    const Case cases[] = {
        {(root / "xdg").string(), root / "xdg" / "rillrunner", 0},
        {"", homeData, 0},
        {"relative/xdg", homeData, 1},
    };
    setenv("HOME", (root / "home").c_str(), 1);
    for (const auto& entry : cases) {
        problems.clear();
        setenv("XDG_DATA_HOME", entry.xdgDataHome.c_str(), 1);
        auto config = Config();
        // An empty path means no override, which sends Device to XDG_DATA_HOME and HOME.
        config.persistentDataFolder.clear();
        const Device device(config, log);
        EXPECT_EQ(device.PersistentDataFolder(), entry.expected);
        // Nothing under root/home exists at first, so the second case makes the whole chain of
        // folders and the third finds it there.
        EXPECT_TRUE(fs::is_directory(entry.expected)) << entry.expected;
        EXPECT_EQ(problems.size(), entry.problems) << entry.xdgDataHome;
    }

    auto config = Config();
    config.persistentDataFolder = root / "a" / "b" / "c";
    EXPECT_EQ(Device(config, log).PersistentDataFolder(), config.persistentDataFolder);
    EXPECT_TRUE(fs::is_directory(config.persistentDataFolder));
}

TEST_F(DeviceTest, PersistentDataFolderThatCannotBeCreatedFallsBackToTemporary) {
    // A plain file where a parent folder should be stops the creation even for root, whom
    // permission bits would not stop.
    std::ofstream(root / "file") << "in the way";
    auto config = Config();
    config.persistentDataFolder = root / "file" / "saves";
    const Device device(config, log);
    EXPECT_NE(device.PersistentDataFolder(), config.persistentDataFolder);
    EXPECT_EQ(device.PersistentDataFolder().parent_path(), root);
    EXPECT_TRUE(fs::is_directory(device.PersistentDataFolder()));
    EXPECT_EQ(problems.size(), 1u);
}

// The fallback lives in the shared temporary folder, where anyone may have put something under its
// predictable name first: only the player's own private folder is used, never a link, another user's
// folder or one that others may enter. Whatever is found is left as it was.
TEST_F(DeviceTest, TheTemporaryFallbackIsAPrivateFolderOfThePlayersOwn) {
    std::ofstream(root / "file") << "in the way";
    auto config = Config();
    config.persistentDataFolder = root / "file" / "saves";
    // The fallback's name carries the numeric user id, so each user has a different one.
    const fs::path known = root / ("rillrunner-" + std::to_string(getuid()));
    const fs::path elsewhere = root / "elsewhere";
    struct Case {
        const char* planted;
        std::function<void()> plant;
        // True when Device must settle on `known` itself; otherwise it must pick another folder
        // beside it.
        bool reused;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"a link to another folder", [&] { fs::create_directory_symlink(elsewhere, known); }, false},
        {"a folder anyone may write",
         [&] {
             fs::create_directory(known);
             // Set apart from the creation, because the umask would take bits away from a new
             // folder's mode.
             fs::permissions(known, fs::perms::all);
         },
         false},
        {"another user's folder",
         [&] {
             fs::create_directory(known);
             // The mode is the accepted one, so the owner is the only thing wrong with this
             // folder.
             fs::permissions(known, fs::perms::owner_all);
             ASSERT_EQ(chown(known.c_str(), getuid() + 1, getgid()), 0) << "needs root";
         },
         false},
        {"a file", [&] { std::ofstream(known) << "x"; }, false},
    };
    for (const Case& c : cases) {
        // Only root can give a folder away with chown, so other users skip this case.
        if (std::string(c.planted) == "another user's folder" && getuid() != 0) {
            continue;
        }
        // Made anew for each case, since the cleanup below removes it.
        fs::create_directory(elsewhere);
        c.plant();
        const fs::path chosen = Device(config, log).PersistentDataFolder();
        struct stat info {};
        // lstat does not follow links, so a chosen link would show up as a link and fail the
        // folder check.
        ASSERT_EQ(lstat(chosen.c_str(), &info), 0) << c.planted;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << c.planted;
        EXPECT_EQ(info.st_uid, getuid()) << c.planted;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << c.planted;
        EXPECT_EQ(chosen.parent_path(), root) << c.planted;
        EXPECT_EQ(chosen == known, c.reused) << c.planted << ": " << chosen;
        // Anything in here would have been written through the planted link.
        EXPECT_TRUE(fs::is_empty(elsewhere)) << c.planted;
        if (c.reused) {
            EXPECT_EQ(Device(config, log).PersistentDataFolder(), known) << "the next start finds its saves";
        }
        // remove_all deletes a link and not its target. `chosen` may equal `known`, and removing a
        // path that is already gone is no error.
        for (const fs::path& made : {known, elsewhere, chosen}) {
            fs::remove_all(made);
        }
    }
}

TEST_F(DeviceTest, ReadOnlyDataFolderOverrideMustExist) {
    auto config = Config();
    config.readOnlyDataFolder = root;
    EXPECT_EQ(Device(config, log).ReadOnlyDataFolder(), root);
    EXPECT_TRUE(problems.empty());

    config.readOnlyDataFolder = root / "missing";
    const Device device(config, log);
    // The replacement depends on the machine, so the test asks only that it is another, absolute
    // path and that something was reported.
    EXPECT_NE(device.ReadOnlyDataFolder(), config.readOnlyDataFolder);
    EXPECT_TRUE(device.ReadOnlyDataFolder().is_absolute());
    EXPECT_FALSE(problems.empty());
}

}  // namespace
}  // namespace rr
