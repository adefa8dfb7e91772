#include "platform/services/ReminderStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/storage/DamagedFile.h"

namespace rr {

namespace {

using Clock = std::chrono::system_clock;

// Waits this long for another copy of the game holding the file, no longer.
constexpr int kBusyTimeoutMilliseconds = 1000;

// The cast cuts towards zero, so a due time 1500 microseconds after the epoch is stored as 1 and
// the finer part is lost.
std::int64_t ToMilliseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The clock counts nanoseconds in 64 bits (about 292 years either side of 1970), and due times are
// compared with clocks that carry an offset of up to a century: a stored time is held to 180 years of 1970
// either side, so a hostile or damaged file cannot make the conversion overflow.
constexpr std::int64_t kMaxDueMilliseconds = 180LL * 36525 * 24 * 3600 * 10;

Clock::time_point FromMilliseconds(std::int64_t value) {
    const std::int64_t held = std::clamp(value, -kMaxDueMilliseconds, kMaxDueMilliseconds);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(held)));
}

// Owns one prepared statement for the length of a scope. A failed prepare leaves the handle null,
// which callers check before using it; finalizing null does nothing.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* database, const char* sql) { sqlite3_prepare_v2(database, sql, -1, &handle, nullptr); }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// The text is fetched before its size because sqlite3_column_text may convert the value, and the
// byte count must describe the converted form. Passing the length keeps embedded zero bytes; NULL
// becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int bytes = sqlite3_column_bytes(statement, column);
    return text == nullptr || bytes <= 0
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

// Stable, so reminders due at the same moment keep their order in the vector; the SQL queries
// break such ties by id instead.
void SortByDue(std::vector<Reminder>& reminders) {
    std::stable_sort(reminders.begin(), reminders.end(),
                     [](const Reminder& a, const Reminder& b) { return a.due < b.due; });
}

}  // namespace

void ReminderStore::DatabaseCloser::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

ReminderStore::ReminderStore(Log& log) : log(log) {}

ReminderStore::~ReminderStore() = default;

bool ReminderStore::Open(const std::filesystem::path& file) {
    Close();
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string reason;
    bool damaged = false;
    if (TryOpen(file, reason, damaged)) {
        return true;
    }
    // A locked, full or read-only file still holds the player's reminders: only damage moves it, and
    // never over an older damaged copy. Only a file of ours is moved; anything else is left alone.
    std::filesystem::path aside = damaged ? DamagedFile::FreeName(file) : std::filesystem::path();
    bool moved = false;
    if (!aside.empty() && std::filesystem::is_regular_file(file, ec)) {
        std::filesystem::rename(file, aside, ec);
        moved = !ec;
    }
    if (!moved) {
        log.Error("Reminders: cannot use " + file.string() + " (" + reason +
                  "); keeping reminders in memory only");
        return false;
    }
    log.Warning("Reminders: " + file.string() + " is damaged (" + reason + "); moved it to " +
                aside.string() + " and started afresh");
    if (TryOpen(file, reason, damaged)) {
        return true;
    }
    log.Error("Reminders: cannot create " + file.string() + " (" + reason +
              "); keeping reminders in memory only");
    return false;
}

bool ReminderStore::TryOpen(const std::filesystem::path& file, std::string& reason, bool& damaged) {
    damaged = false;
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, DatabaseCloser> opened(handle);
    if (rc != SQLITE_OK) {
        reason = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        damaged = DamagedFile::IsDamage(rc);
        return false;
    }
    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
    const char* create =
        "CREATE TABLE IF NOT EXISTS reminders (id TEXT PRIMARY KEY, title TEXT NOT NULL, "
        "body TEXT NOT NULL, due INTEGER NOT NULL)";
    rc = sqlite3_exec(handle, create, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(handle);
        damaged = DamagedFile::IsDamage(rc);
        return false;
    }
    // A table of that name with other columns (a plain SQL error here) is as unusable as a damaged
    // file.
    Statement shape(handle, "SELECT id, title, body, due FROM reminders LIMIT 0");
    if (shape.handle == nullptr) {
        reason = sqlite3_errmsg(handle);
        int code = sqlite3_errcode(handle);
        damaged = code == SQLITE_ERROR || DamagedFile::IsDamage(code);
        return false;
    }
    database = std::move(opened);
    return true;
}

// Also empties the memory list. Open calls this first, so reminders scheduled without a file are
// not carried into the one opened next.
void ReminderStore::Close() {
    database.reset();
    memory.clear();
}

void ReminderStore::Schedule(const Reminder& reminder) {
    if (!database) {
        std::erase_if(memory, [&](const Reminder& r) { return r.id == reminder.id; });
        memory.push_back(reminder);
        return;
    }
    Statement insert(database.get(),
                     "INSERT OR REPLACE INTO reminders (id, title, body, due) VALUES (?, ?, ?, ?)");
    if (insert.handle != nullptr) {
        // Parameters count from 1, while result columns count from 0. SQLITE_TRANSIENT makes
        // SQLite take its own copy of the text.
        sqlite3_bind_text(insert.handle, 1, reminder.id.data(), static_cast<int>(reminder.id.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.handle, 2, reminder.title.data(), static_cast<int>(reminder.title.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.handle, 3, reminder.text.data(), static_cast<int>(reminder.text.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert.handle, 4, ToMilliseconds(reminder.due));
    }
    if (insert.handle == nullptr || sqlite3_step(insert.handle) != SQLITE_DONE) {
        log.Error("Reminders: could not store '" + reminder.id + "': " + sqlite3_errmsg(database.get()));
    }
}

// Needs an open database and a query yielding id, title, body and due in that order, since columns
// are read by position. A bound, when given, fills the query's first parameter.
std::vector<Reminder> ReminderStore::Select(const char* sql, std::optional<std::int64_t> bound) const {
    std::vector<Reminder> found;
    Statement select(database.get(), sql);
    if (select.handle == nullptr) {
        log.Error(std::string("Reminders: could not read: ") + sqlite3_errmsg(database.get()));
        return found;
    }
    if (bound) {
        sqlite3_bind_int64(select.handle, 1, *bound);
    }
    while (sqlite3_step(select.handle) == SQLITE_ROW) {
        found.push_back({ColumnText(select.handle, 0), ColumnText(select.handle, 1),
                         ColumnText(select.handle, 2),
                         FromMilliseconds(sqlite3_column_int64(select.handle, 3))});
    }
    return found;
}

std::vector<Reminder> ReminderStore::All() const {
    if (!database) {
        std::vector<Reminder> all = memory;
        SortByDue(all);
        return all;
    }
    return Select("SELECT id, title, body, due FROM reminders ORDER BY due, id", std::nullopt);
}

std::vector<Reminder> ReminderStore::RemoveWhere(std::optional<std::int64_t> dueAtMost) {
    // With no limit given, the largest 64-bit value lets each due time pass the same comparison,
    // so RemoveAll needs no query of its own.
    std::int64_t limit = dueAtMost.value_or(INT64_MAX);
    if (!database) {
        std::vector<Reminder> taken;
        std::erase_if(memory, [&](const Reminder& r) {
            if (ToMilliseconds(r.due) > limit) {
                return false;
            }
            // Copied out before erase_if may overwrite the element while closing the gaps.
            taken.push_back(r);
            return true;
        });
        SortByDue(taken);
        return taken;
    }
    // Read and delete in one transaction, so a reminder is handed out once even if the game dies
    // between the two.
    sqlite3_exec(database.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::vector<Reminder> taken =
        Select("SELECT id, title, body, due FROM reminders WHERE due <= ? ORDER BY due, id", limit);
    Statement remove(database.get(), "DELETE FROM reminders WHERE due <= ?");
    bool removed = remove.handle != nullptr && sqlite3_bind_int64(remove.handle, 1, limit) == SQLITE_OK &&
                   sqlite3_step(remove.handle) == SQLITE_DONE;
    if (!removed || sqlite3_exec(database.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log.Error(std::string("Reminders: could not remove reminders: ") + sqlite3_errmsg(database.get()));
        // After the rollback the rows are still stored, so the caller gets an empty list and not
        // reminders that would be handed out again later.
        sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return {};
    }
    return taken;
}

std::vector<Reminder> ReminderStore::RemoveAll() {
    return RemoveWhere(std::nullopt);
}

std::vector<Reminder> ReminderStore::RemoveDue(std::chrono::system_clock::time_point now) {
    return RemoveWhere(ToMilliseconds(now));
}

// Relies on All sorting by due time, so the front element is the soonest.
std::optional<std::chrono::system_clock::time_point> ReminderStore::NextDue() const {
    std::vector<Reminder> all = All();
    if (all.empty()) {
        return std::nullopt;
    }
    return all.front().due;
}

}  // namespace rr
