/*
 * Checks that LocalDateTime survives the trip to text and back in several cultures, and the trip
 * through system_clock in a fixed time zone. The parameterized suite runs the same tests for each
 * locale and skips those not installed, while the plain tests cover missing locales, impossible
 * dates and the ends of the clock's range. Some helpers change the process-wide locale or TZ for a
 * while and put it back, so no other thread may depend on those settings meanwhile.
 */
#include "platform/device/LocalDateTime.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace rr {

// Readable failure messages (internal, so other test files may print it their own way).
static std::ostream& operator<<(std::ostream& out, const LocalDateTime& value) {
    // Fields are printed unchecked, so an invalid value such as day 287 shows up as it is.
    // snprintf cuts off text that would not fit.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", value.year, value.month, value.day,
                  value.hour, value.minute, value.second);
    return out << text;
}

namespace {

using std::chrono::system_clock;

// Covers the smallest value, a leap day, a date before 1970 and the last second of year 9999. Year
// 999 has to appear padded, as "0999".
const LocalDateTime kValues[] = {
    LocalDateTime::MinValue(),  {2026, 12, 31, 23, 59, 59}, {2024, 2, 29, 12, 0, 0},
    {1969, 7, 20, 20, 17, 40},  {2000, 1, 1, 0, 0, 0},      {999, 10, 5, 1, 2, 3},
    {9999, 12, 31, 23, 59, 59},
};

// The locale the environment selects for dates, or "" when that one is not installed.
std::string EnvironmentTimeLocale() {
    // Copied at once, since a later setlocale call may overwrite the string behind the returned
    // pointer.
    const std::string previous = std::setlocale(LC_TIME, nullptr);
    // An empty name asks for the environment's choice. On failure the result is null and the
    // current locale stays as it was.
    const char* chosen = std::setlocale(LC_TIME, "");
    const std::string name = chosen != nullptr ? chosen : "";
    std::setlocale(LC_TIME, previous.c_str());
    return name;
}

bool Installed(const std::string& name) {
    // newlocale tries the name without touching the locale of the process.
    locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) {
        return false;
    }
    freelocale(locale);
    return true;
}

// "" stands for the environment's locale.
class LocalDateTimeCultureTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        culture = GetParam().empty() ? EnvironmentTimeLocale() : GetParam();
        // The empty check has to come first: newlocale would take "" as the environment's locale
        // instead of a missing one. Skipping in SetUp also keeps the test body from running.
        if (culture.empty() || !Installed(culture)) {
            GTEST_SKIP() << "locale " << (culture.empty() ? "of the environment" : culture)
                         << " is not installed";
        }
    }

    std::string culture;
};

TEST_P(LocalDateTimeCultureTest, FormatReadsBackWithFourDigitYear) {
    for (const auto& value : kValues) {
        const std::string text = value.Format(culture);
        char year[8];
        // A two-digit year could not be read back without guessing the century, so the full year
        // must be in the text.
        std::snprintf(year, sizeof year, "%04d", value.year);
        EXPECT_NE(text.find(year), std::string::npos) << text;
        EXPECT_EQ(LocalDateTime::Parse(text, culture), value) << culture << ": " << text;
    }
}

TEST_P(LocalDateTimeCultureTest, RejectsGarbageTrailingTextAndOutOfRangeFields) {
    // Each field's digits occur once in the text, so one can be swapped for an impossible value.
    const LocalDateTime value{2023, 2, 28, 10, 17, 34};
    const std::string text = value.Format(culture);
    // If the unchanged text did not parse, the rejections below would prove nothing.
    ASSERT_TRUE(LocalDateTime::Parse(text, culture));
    // Swaps the first occurrence of a field. If it is absent the test fails here, and the empty
    // string stands in for the changed text.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        const auto at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << text;
        return at == std::string::npos ? std::string() : changed.replace(at, from.size(), to);
    };
    // The appended NUL is a real character of the string and must count as trailing text, not end
    // the parse early. Day 30 is within the range of days, so refusing it takes a check against
    // the month.
    const std::string bad[] = {
        "",
        "garbage",
        text + " x",
        text + std::string(1, '\0'),
        text.substr(0, text.size() / 2),
        replaced("28", "30"),  // 30 February
        replaced("17", "60"),
        replaced("34", "61"),
        replaced("2023", "0000"),
    };
    for (const auto& entry : bad) {
        EXPECT_EQ(LocalDateTime::Parse(entry, culture), std::nullopt) << '"' << entry << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Cultures, LocalDateTimeCultureTest,
                         testing::Values("C", "POSIX", "C.UTF-8", "", "en_US.UTF-8", "en_GB.UTF-8",
                                         "de_DE.UTF-8", "ja_JP.UTF-8"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique and not empty, so "C.UTF-8" becomes "C_UTF_8". The cast
                             // matters because isalnum is undefined for negative char values.
                             std::string name = info.param.empty() ? "Environment" : info.param;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(LocalDateTimeTest, MissingLocaleFallsBackToCBothWays) {
    Log log;
    log.SetEchoToStderr(false);
    int warnings = 0;
    log.AddSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    const LocalDateTime value{2024, 2, 29, 12, 0, 0};
    const std::string text = value.Format("xx_NOWHERE.UTF-8", &log);
    EXPECT_EQ(text, value.Format("C"));
    EXPECT_EQ(LocalDateTime::Parse(text, "xx_NOWHERE.UTF-8", &log), value);
    // One warning comes from Format and one from Parse; the comparison with "C" adds none.
    EXPECT_EQ(warnings, 2);
}

TEST(LocalDateTimeTest, InvalidValuesFormatAsMinValue) {
    // The last three days reduce to 31, 1 and 31 in eight bits: 287 - 256 = 31, 257 - 256 = 1 and
    // -225 + 256 = 31. A narrowing conversion before the check would let them pass.
    const LocalDateTime invalid[] = {{2023, 2, 29, 0, 0, 0},
                                     {0, 1, 1, 0, 0, 0},
                                     {2023, 13, 1, 0, 0, 0},
                                     {2023, 1, 1, 24, 0, 0},
                                     {2023, 1, 1, 0, 0, 60},
                                     // Out of range, but their low eight bits make a real date.
                                     {2023, 1, 287, 0, 0, 0},
                                     {2023, 1, 257, 0, 0, 0},
                                     {2023, 1, -225, 0, 0, 0}};
    for (const auto& value : invalid) {
        EXPECT_FALSE(value.IsValid()) << value;
        EXPECT_EQ(value.Format("C"), LocalDateTime::MinValue().Format("C")) << value;
    }
}

// Sets a fixed POSIX time zone (no zone database needed) for one test.
class FixedTimeZone {
public:
    explicit FixedTimeZone(const char* zone) {
        if (const char* value = std::getenv("TZ")) {
            previous = value;
        }
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value; the destructor needs the same call after
        // restoring it.
        tzset();
    }
    ~FixedTimeZone() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            // Unset rather than set to "", because an empty TZ selects UTC instead of the system's
            // default zone.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous;
};

TEST(LocalDateTimeTest, TimePointConversionUsesLocalZone) {
    // POSIX counts the offset as what is added to local time to reach UTC, so the minus sign means
    // east: 03:00 - 3 h = 00:00.
    const FixedTimeZone zone("XST-3");  // three hours east of UTC
    const auto epoch = system_clock::time_point{};
    EXPECT_EQ(LocalDateTime::FromTimePoint(epoch), (LocalDateTime{1970, 1, 1, 3, 0, 0}));
    // Half a second before the epoch must round down to 02:59:59; cutting toward zero would give
    // 03:00:00.
    EXPECT_EQ(LocalDateTime::FromTimePoint(epoch - std::chrono::milliseconds(500)),
              (LocalDateTime{1970, 1, 1, 2, 59, 59}));
    for (const LocalDateTime value :
         {LocalDateTime{1970, 1, 1, 3, 0, 0}, LocalDateTime{2024, 2, 29, 12, 0, 0},
          LocalDateTime{2026, 12, 31, 23, 59, 59}}) {
        EXPECT_EQ(LocalDateTime::FromTimePoint(value.ToTimePoint()), value);
    }
}

TEST(LocalDateTimeTest, ToTimePointClampsToClockRange) {
    const FixedTimeZone zone("UTC0");
    // The lower end is the epoch itself, so even the second just before it is moved up to it.
    EXPECT_EQ(LocalDateTime::MinValue().ToTimePoint(), system_clock::time_point{});
    EXPECT_EQ((LocalDateTime{1969, 12, 31, 23, 59, 59}.ToTimePoint()), system_clock::time_point{});
    // A 64-bit nanosecond clock ends in the year 2262, far short of 9999. The result is the last
    // whole second the clock can hold.
    EXPECT_EQ((LocalDateTime{9999, 12, 31, 23, 59, 59}.ToTimePoint()),
              std::chrono::floor<std::chrono::seconds>(system_clock::time_point::max()));
}

}  // namespace
}  // namespace rr
