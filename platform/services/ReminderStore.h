#pragma once
// The scheduled reminders, kept in one SQLite file in the data folder so they outlive the game: a
// reminder scheduled before the game closes is still there, due or not, at the next start. Every
// change is on disk when it returns. A damaged file is moved aside to "<file>.damaged-N" (first free N)
// and a fresh one takes its place; a file that is only locked, on a full disk or read-only stays as it
// is. Without a usable file the reminders are kept in memory only (and logged).

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services/Reminder.h"

struct sqlite3;

namespace rr {

class Log;

class ReminderStore {
public:
    explicit ReminderStore(Log& log);
    ~ReminderStore();
    ReminderStore(const ReminderStore&) = delete;
    ReminderStore& operator=(const ReminderStore&) = delete;

    bool Open(const std::filesystem::path& file);
    void Close();
    bool OnDisk() const { return database != nullptr; }

    // Adds the reminder, or replaces the one with the same id.
    void Schedule(const Reminder& reminder);
    // Every reminder, soonest first.
    std::vector<Reminder> All() const;
    // Removes every reminder and returns them, soonest first.
    std::vector<Reminder> RemoveAll();
    // Removes and returns those due at `now` or earlier, soonest first.
    std::vector<Reminder> RemoveDue(std::chrono::system_clock::time_point now);
    // When the soonest reminder falls due; nothing when none is scheduled.
    std::optional<std::chrono::system_clock::time_point> NextDue() const;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* handle) const;
    };

    bool TryOpen(const std::filesystem::path& file, std::string& reason, bool& damaged);
    bool Execute(const char* sql, std::int64_t bound, bool bind);
    std::vector<Reminder> Select(const char* sql, std::optional<std::int64_t> bound) const;
    std::vector<Reminder> RemoveWhere(std::optional<std::int64_t> dueAtMost);

    Log& log;
    std::unique_ptr<sqlite3, DatabaseCloser> database;
    std::vector<Reminder> memory;  // used only without a file
};

}  // namespace rr
