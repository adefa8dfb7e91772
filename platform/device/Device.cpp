/*
 * Settles, while a Device is constructed, the model, language, month names, clock and folders that
 * the game reads from a Linux machine. Most values come from the first usable source in a chain:
 * the caller's override, then the system or environment, then a last resort, with unusable sources
 * usually logged and passed over. After construction only the clock changes, through ShiftClock
 * and FollowRunTime, and Now combines their values. The folder searches are also static functions,
 * so they can be used without a Device.
 */
#include "platform/device/Device.h"

#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace rr {

namespace {

namespace fs = std::filesystem;

// The product name from the firmware's tables. Machines without them lack this file, and
// ResolveModel then moves on to uname.
constexpr const char* kDmiProductName = "/sys/devices/virtual/dmi/id/product_name";
constexpr const char* kFolderName = "rillrunner";

// Lets a unique_ptr own a locale_t, which is itself a pointer type. The deleter is not run for
// null, so a failed newlocale needs no special care.
struct LocaleFree {
    void operator()(locale_t locale) const { freelocale(locale); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleFree>;

std::string Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpace);
    // For blank or empty text there is no first character to cut from, and substr would throw on
    // npos.
    if (first == std::string_view::npos) {
        return {};
    }
    // For two spaces, "ab" and a newline, first is 2 and last is 3, so the length is 3 - 2 + 1 =
    // 2.
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

// An unset variable and an empty one mean the same to the C library, so both read as "".
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// For log lines only: the stream's default keeps six significant digits, so 3155760000 reads as
// 3.15576e+09 s.
std::string FormatSeconds(double seconds) {
    std::ostringstream out;
    out << seconds << " s";
    return out.str();
}

// HOME wins; without it the user database is asked. Empty when neither knows a folder.
std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // A user without an entry still gives a return value of 0, with a null result, so both are
    // checked. pw_dir points into the buffer; returning a string copies it before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr) {
        return result->pw_dir;
    }
    return {};
}

// A folder in the shared temporary folder is only ours when we made it: a real folder (not a link),
// owned by this user, that no one else may enter.
bool IsPrivateFolder(const fs::path& folder) {
    struct stat info {};
    // lstat looks at a link itself, where stat would follow it. The mask 0077 covers the group's
    // and others' permissions: mode 0700 passes, while 0750 leaves 0050 and fails.
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 0077) == 0;
}

// The saves' last resort. Per user, so two accounts do not share it; kept under its known name when
// that is the player's own private folder (the next start finds the saves again), else a fresh one
// made as mkdtemp makes it, since anyone may have put something under a predictable name there.
// Empty when neither can be made.
fs::path PrivateTemporaryFolder(std::string& why) {
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    if (error) {
        temp = "/tmp";
    }
    const std::string name = std::string(kFolderName) + "-" + std::to_string(getuid());
    fs::path known = temp / name;
    // Plain mkdir creates the folder with its mode in one step and reports a name already taken.
    // That case goes on to the check below, which decides whether the existing folder can be used.
    if (mkdir(known.c_str(), 0700) == 0 || errno == EEXIST) {
        if (IsPrivateFolder(known)) {
            return known;
        }
    }
    std::string pattern = (temp / (name + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so the pattern must be writable and afterwards holds the
    // real name.
    if (mkdtemp(pattern.data()) == nullptr || !IsPrivateFolder(pattern)) {
        why = std::strerror(errno);
        return {};
    }
    return pattern;
}

bool MakeFolder(const fs::path& folder, std::string& why) {
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories also returns false for a folder that already exists, so its result is not
    // used; the error and this test decide.
    if (!error && fs::is_directory(folder, error)) {
        return true;
    }
    why = error ? error.message() : "not a folder";
    return false;
}

}  // namespace

Device::Device(const DeviceConfig& config, Log& log) : log(log), clockStart(config.clockStart) {
    ResolveModel(config.model);
    ResolveLanguage(config.language, config.pinnedLanguage);
    // std::clamp lets a NaN through, and Now could not turn one into clock ticks, so it is stopped
    // before SetClockOffset.
    if (std::isfinite(config.clockOffsetSeconds)) {
        SetClockOffset(config.clockOffsetSeconds);
    } else {
        log.Warning("clock offset is not a finite number; using 0");
    }
    ResolveCulture(config.cultureLocale);
    ResolveReadOnlyDataFolder(config.readOnlyDataFolder);
    ResolvePersistentDataFolder(config.persistentDataFolder);
    // Comes last because it reports what all the steps above settled on.
    log.Info("device: model " + Quoted(model) + ", language " + std::string(LanguageName(language)) +
             ", culture " + cultureLocale + ", clock offset " + FormatSeconds(clockOffsetSeconds) +
             ", data " + readOnlyDataFolder.string() + ", saves " + persistentDataFolder.string());
}

// Tries the override, the firmware's product name, the machine and system names from uname (such
// as "x86_64 Linux"), then a fixed text. A source that trims to nothing counts as missing.
void Device::ResolveModel(const std::optional<std::string>& override) {
    if (override) {
        model = Trim(*override);
        if (!model.empty()) {
            return;
        }
        log.Warning("device model override is empty; using the detected model");
    }
    std::ifstream dmi(kDmiProductName);
    std::string line;
    // A file that cannot be opened fails here too and leaves the model empty for the next source.
    if (std::getline(dmi, line)) {
        model = Trim(line);
    }
    if (model.empty()) {
        utsname names{};
        if (uname(&names) == 0) {
            model = Trim(std::string(names.machine) + " " + names.sysname);
        }
    }
    if (model.empty()) {
        model = "Unknown device";
        log.Warning("cannot detect the device model; using " + Quoted(model));
    }
}

void Device::ResolveLanguage(const std::optional<std::string>& override,
                             const std::optional<SystemLanguage>& pinned) {
    // A pinned language is final, even Unknown, and no variable is read. An override by name is
    // different: if it is not recognised, the environment is tried.
    if (pinned) {
        language = *pinned;
        return;
    }
    if (override) {
        language = LanguageFromLocaleName(*override);
        if (language != SystemLanguage::Unknown) {
            return;
        }
        log.Warning("language " + Quoted(*override) + " is not known; using the environment's language");
    }
    // The order the C library uses for messages; LANGUAGE may list several, the first is preferred.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Env(name);
        if (std::string_view(name) == "LANGUAGE") {
            // "de:en" gives "de". Without a colon, find returns npos and substr keeps the whole
            // value.
            value = value.substr(0, value.find(':'));
        }
        if (value.empty()) {
            continue;
        }
        language = LanguageFromLocaleName(value);
        if (language != SystemLanguage::Unknown) {
            return;
        }
        // An unrecognised value does not end the search; the next variable gets its turn.
        log.Warning(std::string(name) + "=" + Quoted(value) + " names no known language");
    }
    language = SystemLanguage::Unknown;
}

void Device::ResolveCulture(const std::optional<std::string>& override) {
    std::string requested = override ? Trim(*override) : "";
    // The order the C library uses for LC_TIME.
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        // The first non-empty value is kept. Unlike the language search, later variables are not
        // tried if that locale turns out not to be installed.
        if (requested.empty()) {
            requested = Env(name);
        }
    }
    if (requested.empty()) {
        requested = "C";
    }
    // Builds a separate locale object with only the time category from this name, so the process's
    // global locale stays as it was.
    LocaleHandle locale(newlocale(LC_TIME_MASK, requested.c_str(), static_cast<locale_t>(nullptr)));
    if (!locale) {
        log.Warning("culture locale " + Quoted(requested) +
                    " is not installed; using English month names and C date formats");
        requested = "C";
        locale.reset(newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr)));
    }
    // Holds the name really in use, which is "C" after a fallback, not the one asked for.
    cultureLocale = requested;
    if (!locale) {
        log.Error("cannot load the C locale; month names are numbers");
        for (size_t i = 0; i < monthNames.size(); ++i) {
            monthNames[i] = std::to_string(i + 1);
        }
        return;
    }
    // Listed one by one, since POSIX does not promise that these constants are consecutive.
    constexpr nl_item kMonths[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                     ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    for (size_t i = 0; i < monthNames.size(); ++i) {
        // The returned text belongs to the locale, which is freed on return, so it is copied into
        // the string here.
        monthNames[i] = nl_langinfo_l(kMonths[i], locale.get());
    }
}

void Device::ResolveReadOnlyDataFolder(const fs::path& override) {
    std::error_code error;
    if (!override.empty()) {
        // An override only has to be a folder; the test for AssetBundles applies to places found
        // by searching.
        if (fs::is_directory(override, error)) {
            readOnlyDataFolder = override;
            return;
        }
        log.Warning("read-only data folder " + override.string() + " is not a folder; searching for one");
    }
    std::vector<fs::path> looked;
    if (std::optional<fs::path> found = FindReadOnlyDataFolder(&looked)) {
        readOnlyDataFolder = *found;
        return;
    }
    // The folder may not exist, but the path is never left empty. The list is empty only when the
    // executable's path is unreadable and XDG_DATA_DIRS has no absolute entry.
    readOnlyDataFolder = looked.empty() ? fs::path("data") : looked.front();
    std::string places;
    for (const auto& place : looked) {
        places += (places.empty() ? "" : ", ") + place.string();
    }
    log.Warning("no read-only data folder found (looked in " + places + "); using " +
                readOnlyDataFolder.string());
}

// Builds the whole list first, then returns the first match. For /opt/game/bin/run it begins with
// /opt/game/bin/data, /opt/game/data and /opt/game/share/rillrunner.
std::optional<fs::path> Device::FindReadOnlyDataFolder(std::vector<fs::path>* looked) {
    std::vector<fs::path> candidates;
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Next to the binary, beside its folder (the build tree's bin/../data), then where an
        // installation puts it (<prefix>/bin/../share/rillrunner).
        fs::path bin = executable.parent_path();
        candidates.push_back(bin / "data");
        candidates.push_back(bin.parent_path() / "data");
        candidates.push_back(bin.parent_path() / "share" / kFolderName);
    }
    // Then the system's data folders, as the XDG base directory rules give them.
    std::string dirs = Env("XDG_DATA_DIRS");
    if (dirs.empty()) {
        dirs = "/usr/local/share:/usr/share";
    }
    // With "/a:/b" the pieces start at 0 and 3, and the next start, 6, is past the size of 5.
    // Empty pieces are not absolute, so they drop out below.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = std::min(dirs.find(':', start), dirs.size());
        fs::path dir = dirs.substr(start, end - start);
        if (dir.is_absolute()) {  // relative entries are invalid and ignored
            candidates.push_back(dir / kFolderName);
        }
        start = end + 1;
    }
    for (const auto& candidate : candidates) {
        // Noted before the test, so the list includes the match as well as the misses, but nothing
        // after the match.
        if (looked != nullptr) {
            looked->push_back(candidate);
        }
        // The game's data, not just any folder of that name: it holds the packages.
        if (fs::is_directory(candidate / "AssetBundles", error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

fs::path Device::DefaultPersistentDataFolder() {
    // When unset this is an empty path, which is not absolute, so the home folder is used.
    const fs::path dataHome = Env("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (dataHome.is_absolute()) {
        return dataHome / kFolderName;
    }
    const std::string home = HomeFolder();
    return home.empty() ? fs::path() : fs::path(home) / ".local" / "share" / kFolderName;
}

bool Device::MakePersistentDataFolder(const fs::path& folder, std::string& why) {
    return MakeFolder(folder, why);
}

// Tries one folder, the override or else the default, and then the temporary folder. An override
// that cannot be made does not lead back to the default.
void Device::ResolvePersistentDataFolder(const fs::path& override) {
    fs::path folder = override;
    if (folder.empty()) {
        // The warning is given here because DefaultPersistentDataFolder is static and has no log
        // to write to.
        if (const std::string dataHome = Env("XDG_DATA_HOME");
            !dataHome.empty() && !fs::path(dataHome).is_absolute()) {
            log.Warning("XDG_DATA_HOME=" + Quoted(dataHome) + " is not absolute; ignoring it");
        }
        folder = DefaultPersistentDataFolder();
    }
    std::string why;
    if (!folder.empty() && MakeFolder(folder, why)) {
        persistentDataFolder = folder;
        return;
    }
    const fs::path fallback = PrivateTemporaryFolder(why);
    const std::string saving = fallback.empty() ? "saving will fail" : "saving to " + fallback.string();
    if (folder.empty()) {
        log.Warning("no home folder; " + saving);
    } else {
        log.Error("cannot create the persistent data folder " + folder.string() + " (" + why + "); " +
                  saving);
    }
    // May be empty, which means there is nowhere to save.
    persistentDataFolder = fallback;
}

std::chrono::system_clock::time_point Device::Now() const {
    // The clock counts whole ticks, so fractional seconds need an explicit cast. The limit on the
    // offset keeps the sum in range: about 3.16e18 nanoseconds, where 64 bits hold 9.22e18.
    const auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(clockOffsetSeconds));
    if (clockStart) {
        // A start of 12:00 with an offset of 3600 and 30 seconds run gives 13:00:30. Until
        // FollowRunTime supplies a source, a pinned clock stands still.
        const double elapsed = runTime ? runTime() : 0.0;
        return *clockStart + offset +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   std::chrono::duration<double>(elapsed));
    }
    return std::chrono::system_clock::now() + offset;
}

void Device::ShiftClock(double seconds) {
    if (!std::isfinite(seconds)) {
        log.Warning("clock shift is not a finite number; ignoring it");
        return;
    }
    // Shifts add up: an offset of 60 shifted by -100 becomes -40. The limit applies to the sum,
    // not to the single shift.
    SetClockOffset(clockOffsetSeconds + seconds);
}

void Device::SetClockOffset(double seconds) {
    const double clamped = std::clamp(seconds, -kMaxClockOffsetSeconds, kMaxClockOffsetSeconds);
    // An exact comparison works here, because clamp returns a value within range unchanged.
    if (clamped != seconds) {
        log.Warning("clock offset " + FormatSeconds(seconds) + " is out of range; using " +
                    FormatSeconds(clamped));
    }
    clockOffsetSeconds = clamped;
}

}  // namespace rr
