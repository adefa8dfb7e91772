#pragma once
// The values the game reads from the device it runs on. Each can be overridden (command line, tests)
// so runs are reproducible on any machine.

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/device/SystemLanguage.h"
#include "platform/engine/Log.h"

namespace rr {

struct DeviceConfig {
    std::optional<std::string> model;              // --device-model
    std::optional<std::string> language;           // --language CODE (anything LanguageFromLocaleName takes)
    std::optional<SystemLanguage> pinnedLanguage;  // taken as it is (Unknown too), before `language`
    double clockOffsetSeconds = 0;                 // --clock-offset
    std::filesystem::path readOnlyDataFolder;      // empty: found next to the executable
    std::filesystem::path
        persistentDataFolder;  // empty: $XDG_DATA_HOME/rillrunner, else ~/.local/share/rillrunner
    std::optional<std::string> cultureLocale;  // month names and date formats; empty: LC_ALL, LC_TIME, LANG
    // Pinned: the clock reads this start plus the real time the game has run (FollowRunTime), so a
    // recorded session and its replay see the same dates. None: the system clock.
    std::optional<std::chrono::system_clock::time_point> clockStart;
};

class Device {
public:
    // Keeps the clock offset within this many seconds (about a century) so Now() cannot overflow.
    static constexpr double kMaxClockOffsetSeconds = 100.0 * 365.25 * 24 * 3600;

    explicit Device(const DeviceConfig& config, Log& log);

    const std::string& DeviceModel() const { return model; }
    SystemLanguage Language() const { return language; }

    std::chrono::system_clock::time_point Now() const;
    void ShiftClock(double seconds);
    // The real seconds the game has run, which a pinned clock adds to its start.
    void FollowRunTime(std::function<double()> elapsedSeconds) { runTime = std::move(elapsedSeconds); }
    bool ClockPinned() const { return clockStart.has_value(); }
    double ClockOffsetSeconds() const { return clockOffsetSeconds; }

    const std::array<std::string, 12>& AbbreviatedMonthNames() const { return monthNames; }
    const std::string& CultureLocale() const { return cultureLocale; }

    const std::filesystem::path& ReadOnlyDataFolder() const { return readOnlyDataFolder; }
    const std::filesystem::path& PersistentDataFolder() const { return persistentDataFolder; }

    // The game's read-only data: next to the executable, beside its folder, in ../share/rillrunner,
    // then in each of $XDG_DATA_DIRS; a folder counts when it holds the packages. Every place tried
    // is added to `looked`.
    static std::optional<std::filesystem::path> FindReadOnlyDataFolder(
        std::vector<std::filesystem::path>* looked = nullptr);

    // Where the player's saves go without --data-dir ($XDG_DATA_HOME/rillrunner, else
    // ~/.local/share/rillrunner), found without making anything; empty without a home folder.
    static std::filesystem::path DefaultPersistentDataFolder();
    // Makes the folder (and its parents) when it is missing; false with why when it is not a folder.
    static bool MakePersistentDataFolder(const std::filesystem::path& folder, std::string& why);

private:
    void ResolveModel(const std::optional<std::string>& override);
    void ResolveLanguage(const std::optional<std::string>& override,
                         const std::optional<SystemLanguage>& pinned);
    void ResolveCulture(const std::optional<std::string>& override);
    void ResolveReadOnlyDataFolder(const std::filesystem::path& override);

    void ResolvePersistentDataFolder(const std::filesystem::path& override);
    void SetClockOffset(double seconds);

    Log& log;
    std::string model;
    SystemLanguage language = SystemLanguage::Unknown;
    double clockOffsetSeconds = 0;
    std::optional<std::chrono::system_clock::time_point> clockStart;
    std::function<double()> runTime;
    std::array<std::string, 12> monthNames;
    std::string cultureLocale;
    std::filesystem::path readOnlyDataFolder;
    std::filesystem::path persistentDataFolder;
};

}  // namespace rr
