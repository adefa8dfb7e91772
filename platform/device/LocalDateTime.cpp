#include "platform/device/LocalDateTime.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <memory>
#include <type_traits>

namespace rr {

namespace {

using namespace std::chrono;

// Four digits, zero-padded: "0001" for MinValue. strptime's %Y reads up to four digits, so this
// directive reads back with the same format string.
constexpr std::string_view kYear = "%4Y";
constexpr const char* kIsoFormat = "%4Y-%m-%d %H:%M:%S";

struct LocaleFree {
    void operator()(locale_t locale) const { freelocale(locale); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleFree>;

LocaleHandle OpenCulture(const std::string& name, Log* log) {
    LocaleHandle locale(
        newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr)));
    if (!locale) {
        if (log != nullptr) {
            log->Warning("culture locale \"" + name + "\" is not installed; using C date formats");
        }
        locale.reset(newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr)));
    }
    return locale;
}

std::tm ToTm(const LocalDateTime& value) {
    const year_month_day date{year{value.year}, month{static_cast<unsigned>(value.month)},
                              day{static_cast<unsigned>(value.day)}};
    const sys_days days{date};
    std::tm tm{};
    tm.tm_year = value.year - 1900;
    tm.tm_mon = value.month - 1;
    tm.tm_mday = value.day;
    tm.tm_hour = value.hour;
    tm.tm_min = value.minute;
    tm.tm_sec = value.second;
    // Some cultures' date forms name the weekday, so strftime needs these too.
    tm.tm_wday = static_cast<int>(weekday{days}.c_encoding());
    tm.tm_yday = static_cast<int>((days - sys_days{year{value.year} / January / 1}).count());
    tm.tm_isdst = -1;
    return tm;
}

// A null locale means none could be loaded; the callers then only pass kIsoFormat, which does not
// depend on the locale.
std::string RawFormat(const LocalDateTime& value, const std::string& format, locale_t locale) {
    const std::tm tm = ToTm(value);
    std::string buffer(128, '\0');
    while (buffer.size() <= 4096) {
        const size_t length = locale != nullptr
                                  ? strftime_l(buffer.data(), buffer.size(), format.c_str(), &tm, locale)
                                  : std::strftime(buffer.data(), buffer.size(), format.c_str(), &tm);
        if (length > 0) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

std::optional<LocalDateTime> RawParse(std::string_view text, const std::string& format, locale_t locale) {
    const std::string copy(text);
    std::tm tm{};
    const char* end = locale != nullptr ? strptime_l(copy.c_str(), format.c_str(), &tm, locale)
                                        : strptime(copy.c_str(), format.c_str(), &tm);
    // An embedded NUL also stops strptime short of the end, so it is rejected here too.
    if (end == nullptr || end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    const LocalDateTime value{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    if (!value.IsValid()) {
        return std::nullopt;
    }
    return value;
}

// Expands the composite directives that hide a two-digit year or the locale's 12-hour form, then
// widens every year to four digits, keeping the culture's own field order.
std::string WidenYears(std::string_view format, locale_t locale) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        size_t next = i + 1;
        if ((format[next] == 'E' || format[next] == 'O') && next + 1 < format.size()) {
            ++next;
        }
        const char directive = format[next];
        if (directive == 'y' || directive == 'Y') {
            out += kYear;
        } else if (directive == 'D') {
            out += "%m/%d/" + std::string(kYear);
        } else if (directive == 'F') {
            out += std::string(kYear) + "-%m-%d";
        } else if (directive == 'T') {
            out += "%H:%M:%S";
        } else if (directive == 'r') {
            out += nl_langinfo_l(T_FMT_AMPM, locale);
        } else {
            out.append(format.substr(i, next - i + 1));
        }
        i = next;
    }
    return out;
}

// The culture's short date and long time. Some cultures' forms drop the seconds or the AM/PM marker
// and so cannot read back every value; those get the ISO form instead.
std::string CultureFormat(locale_t locale) {
    if (locale == nullptr) {
        return kIsoFormat;
    }
    const std::string format = WidenYears(nl_langinfo_l(D_FMT, locale), locale) + " " +
                               WidenYears(nl_langinfo_l(T_FMT, locale), locale);
    constexpr std::array<LocalDateTime, 3> kProbes = {
        LocalDateTime{},
        LocalDateTime{2026, 12, 31, 23, 59, 58},
        LocalDateTime{987, 2, 3, 4, 5, 6},
    };
    const bool readsBack = std::all_of(kProbes.begin(), kProbes.end(), [&](const LocalDateTime& probe) {
        return RawParse(RawFormat(probe, format, locale), format, locale) == probe;
    });
    return readsBack ? format : kIsoFormat;
}

}  // namespace

bool LocalDateTime::IsValid() const {
    // The calendar types keep only the low bits of a day or month, so the ranges are checked first.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
        return false;
    }
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    return date.ok() && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

LocalDateTime LocalDateTime::FromTimePoint(system_clock::time_point time) {
    // floor, not truncation, so half a second before the epoch is still the second before it.
    const std::time_t seconds =
        static_cast<std::time_t>(floor<std::chrono::seconds>(time.time_since_epoch()).count());
    std::tm tm{};
    if (localtime_r(&seconds, &tm) == nullptr) {
        return MinValue();
    }
    // A leap second (only with "right/" time zones) is kept inside the minute.
    const LocalDateTime value{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                              tm.tm_hour,        tm.tm_min,     std::min(tm.tm_sec, 59)};
    return value.IsValid() ? value : MinValue();
}

system_clock::time_point LocalDateTime::ToTimePoint() const {
    if (!IsValid() || year < 1970) {
        return system_clock::time_point{};
    }
    std::tm tm = ToTm(*this);
    errno = 0;
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == static_cast<std::time_t>(-1) && errno != 0) {
        return system_clock::time_point::max();
    }
    const auto limit =
        floor<std::chrono::seconds>(system_clock::time_point::max().time_since_epoch()).count();
    if (seconds > limit) {
        return system_clock::time_point{} + floor<system_clock::duration>(std::chrono::seconds{limit});
    }
    return system_clock::time_point{} + std::chrono::seconds{seconds};
}

std::string LocalDateTime::Format(const std::string& cultureLocale, Log* log) const {
    const LocaleHandle locale = OpenCulture(cultureLocale, log);
    LocalDateTime value = *this;
    if (!value.IsValid()) {
        if (log != nullptr) {
            log->Warning("date-time out of range; writing the minimum value instead");
        }
        value = MinValue();
    }
    return RawFormat(value, CultureFormat(locale.get()), locale.get());
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text, const std::string& cultureLocale,
                                                  Log* log) {
    const LocaleHandle locale = OpenCulture(cultureLocale, log);
    auto value = RawParse(text, CultureFormat(locale.get()), locale.get());
    if (!value && log != nullptr) {
        log->Warning("\"" + std::string(text) + "\" is not a date-time in the " + cultureLocale + " form");
    }
    return value;
}

}  // namespace rr
