/*
 * Tries the database file first, then a fresh file if the old one could be moved aside, then
 * memory. Each of these paths goes through Prepare, which creates the tables and compiles the five
 * statements that later calls reuse. SignIn is the gate: it refuses without a database, and the
 * reports and loads touch a statement only once it has set signedIn. It also fills `unlocked`,
 * which ReportProgress consults to skip needless writes.
 */
#include "platform/services/LocalGameServices.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/storage/DamagedFile.h"

namespace rr {

namespace {

// How long SQLite keeps retrying when another connection holds the file's lock; without it a
// locked file would fail at once.
constexpr int kBusyTimeoutMilliseconds = 2000;
// Both the top of the progress range and the unlock threshold: 99.9 stays locked, 100 unlocks.
constexpr double kUnlocked = 100.0;

// Runs at every open, so each table is created only if absent and existing rows stay. A null
// unlocked_at means not yet unlocked. A score's key is board and value together, so the same value
// is kept once per board.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profile(id INTEGER PRIMARY KEY CHECK (id = 1), created INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievement(id TEXT PRIMARY KEY, progress REAL NOT NULL, unlocked_at "
    "INTEGER);"
    "CREATE TABLE IF NOT EXISTS score(board TEXT NOT NULL, value INTEGER NOT NULL, reported_at INTEGER NOT "
    "NULL,"
    " PRIMARY KEY (board, value));";

// Dates are seconds since 1970 that the screens turn into calendar dates through the system clock,
// which holds about 292 years of nanoseconds: a stored date before 1970 or past 2100 is none the
// game wrote, and reads as no date.
constexpr std::int64_t kLatestDate = 4'102'444'800;  // 2100-01-01

// Gives 0 for "no date". A null column reads as 0 in SQLite and so ends up the same; kLatestDate
// itself still passes.
std::int64_t StoredDate(sqlite3_stmt* statement, int column) {
    const std::int64_t seconds = sqlite3_column_int64(statement, column);
    return seconds > 0 && seconds <= kLatestDate ? seconds : 0;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is asked for before its length, because this call may convert the value and the
    // byte count must describe the converted text. The pointer dies with the next step, reset or
    // finalize, hence the copy returned below.
    const unsigned char* text = sqlite3_column_text(statement, column);
    int bytes = sqlite3_column_bytes(statement, column);
    if (text == nullptr || bytes <= 0) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The length is passed because a string_view need not end in a zero. SQLITE_TRANSIENT makes
    // SQLite take its own copy, so the view may die before the statement runs.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs a prepared statement that returns no rows, then makes it ready for the next use.
bool Run(sqlite3_stmt* statement) {
    // The result is saved before the reset, which ends the statement and releases its locks. A
    // reset keeps the bound values, so they are cleared separately.
    int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result == SQLITE_DONE;
}

}  // namespace

void LocalGameServices::DatabaseCloser::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

void LocalGameServices::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

LocalGameServices::LocalGameServices(Log& log, const std::filesystem::path& file,
                                     std::vector<std::string> achievementIds,
                                     std::vector<std::string> leaderboardIds, Clock clock)
    : log(log),
      achievementIds(std::move(achievementIds)),
      leaderboardIds(std::move(leaderboardIds)),
      clock(std::move(clock)) {
    std::string why;
    bool damaged = false;
    if (OpenFile(file, why, damaged)) {
        usesFile = true;
        return;
    }
    // A locked, full or read-only file is still the player's history: it stays where it is, and this
    // session keeps its reports in memory.
    std::filesystem::path aside;
    // Only damage leads to a move. The connection must be gone before the rename, so that nothing
    // still holds the file under its old name.
    if (damaged) {
        database.reset();
        aside = DamagedFile::FreeName(file);
        std::error_code ec;
        if (!aside.empty()) {
            std::filesystem::rename(file, aside, ec);
        }
        // From here an empty path means nothing was moved, whether no name was found or the rename
        // failed; the session then falls through to memory.
        if (aside.empty() || ec) {
            aside.clear();
        }
    }
    if (!aside.empty()) {
        log.Warning("Game services: " + file.filename().string() + " is damaged (" + why + "); moved it to " +
                    aside.filename().string() + " and started afresh");
        std::string again;
        // A second failure is not followed by another move, so one start sets aside at most one
        // file. Its reason replaces the first in the error below.
        if (OpenFile(file, again, damaged)) {
            usesFile = true;
            return;
        }
        why = again;
    }
    log.Error("Game services: cannot use " + file.string() + " (" + why +
              "); achievements and scores are kept in memory for this session");
    OpenInMemory();
}

LocalGameServices::~LocalGameServices() {
    CloseDatabase();
}

// On false, `database` and all statements are empty, `why` holds the reason and `damaged` tells
// the constructor whether to move the file. On true everything is ready for use.
bool LocalGameServices::OpenFile(const std::filesystem::path& file, std::string& why, bool& damaged) {
    damaged = false;
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error is not looked at: if the folder could not be made, opening the file fails next
        // and reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    sqlite3* handle = nullptr;
    int result = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must be closed too, so it
    // is owned before the result is checked.
    database.reset(handle);
    if (result != SQLITE_OK) {
        why = sqlite3_errstr(result);
        damaged = DamagedFile::IsDamage(result);
        database.reset();
        return false;
    }
    sqlite3_busy_timeout(database.get(), kBusyTimeoutMilliseconds);
    sqlite3_stmt* check = nullptr;
    // Opening reads little of the file, so content that is not a database first shows up here or
    // in the step below.
    result = sqlite3_prepare_v2(database.get(), "PRAGMA quick_check", -1, &check, nullptr);
    if (result != SQLITE_OK) {
        why = sqlite3_errmsg(database.get());
        damaged = DamagedFile::IsDamage(result);
        database.reset();
        return false;
    }
    StatementPtr checkStatement(check);
    result = sqlite3_step(check);
    // A healthy file gives the single row "ok". Any other row describes a fault and counts as
    // damage outright, while a failed step, such as on a lock, is judged by its error code.
    if (result != SQLITE_ROW || ColumnText(check, 0) != "ok") {
        why = result == SQLITE_ROW ? "integrity check failed" : sqlite3_errmsg(database.get());
        damaged = result == SQLITE_ROW || DamagedFile::IsDamage(result);
        // The statement goes first, since sqlite3_close_v2 puts off the real close while one is
        // still alive.
        checkStatement.reset();
        database.reset();
        return false;
    }
    // Only the first row was fetched, so the check's read is still open; finalising ends it before
    // Prepare writes the tables.
    checkStatement.reset();
    if (!Prepare(why, damaged)) {
        CloseDatabase();
        return false;
    }
    return true;
}

void LocalGameServices::CloseDatabase() {
    // Statements are finalised before their connection. Resetting an empty pointer does nothing,
    // so this also serves when Prepare stopped halfway.
    insertProfile.reset();
    selectAchievements.reset();
    upsertAchievement.reset();
    insertScore.reset();
    selectScores.reset();
    database.reset();
}

bool LocalGameServices::Prepare(std::string& why, bool& damaged) {
    char* error = nullptr;
    int result = sqlite3_exec(database.get(), kSchema, nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        // The message is SQLite's own memory: it is copied into `why` and then released with
        // sqlite3_free, which accepts null.
        why = error != nullptr ? error : "cannot create the tables";
        damaged = DamagedFile::IsDamage(result);
        sqlite3_free(error);
        return false;
    }
    struct Wanted {
        StatementPtr* target;
        const char* sql;
    };
    // The conflict rules make repeated reports harmless. With 60 stored, a report of 40 leaves 60;
    // an unlock date once set survives later reports. Likewise the profile keeps its first
    // creation date and a repeated score its first report date.
    const Wanted wanted[] = {
        {&insertProfile, "INSERT OR IGNORE INTO profile(id, created) VALUES (1, ?1)"},
        {&selectAchievements, "SELECT id, progress, unlocked_at FROM achievement"},
        {&upsertAchievement,
         "INSERT INTO achievement(id, progress, unlocked_at) VALUES (?1, ?2, ?3) ON CONFLICT(id) DO UPDATE "
         "SET "
         "progress = MAX(progress, excluded.progress), unlocked_at = COALESCE(unlocked_at, "
         "excluded.unlocked_at)"},
        {&insertScore, "INSERT OR IGNORE INTO score(board, value, reported_at) VALUES (?1, ?2, ?3)"},
        // The board's one player has one row: the best, dated when it was first reached. A best of
        // 0 (reported before any run ended) is no score yet.
        {&selectScores,
         "SELECT value, reported_at FROM score WHERE board = ?1 AND value > 0 ORDER BY value DESC LIMIT 1"},
    };
    for (const Wanted& item : wanted) {
        sqlite3_stmt* statement = nullptr;
        // A table of the wrong shape fails here (a plain SQL error), which counts as a damaged file.
        result = sqlite3_prepare_v2(database.get(), item.sql, -1, &statement, nullptr);
        if (result != SQLITE_OK) {
            why = sqlite3_errmsg(database.get());
            damaged = result == SQLITE_ERROR || DamagedFile::IsDamage(result);
            sqlite3_finalize(statement);
            return false;
        }
        item.target->reset(statement);
    }
    return true;
}

void LocalGameServices::OpenInMemory() {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database.reset(handle);
    std::string why;
    bool damaged = false;
    // On failure the database stays null, so SignIn keeps returning false and reports are answered
    // with failure.
    if (database == nullptr || !Prepare(why, damaged)) {
        log.Error("Game services: cannot keep achievements even in memory (" + why + ")");
        CloseDatabase();
    }
}

bool LocalGameServices::Knows(const std::vector<std::string>& catalogue, std::string_view id) const {
    return std::find(catalogue.begin(), catalogue.end(), id) != catalogue.end();
}

std::int64_t LocalGameServices::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock().time_since_epoch()).count();
}

void LocalGameServices::Initialise() {
    if (!initialised) {
        initialised = true;
        log.Info("Game services: local platform active");
    }
}

bool LocalGameServices::SignIn() {
    // Fails until Initialise has run, which is why Show calls that first.
    if (!initialised || database == nullptr) {
        return false;
    }
    sqlite3_bind_int64(insertProfile.get(), 1, Now());
    if (!Run(insertProfile.get())) {
        log.Error(std::string("Game services: cannot store the local profile: ") +
                  sqlite3_errmsg(database.get()));
        return false;
    }
    signedIn = true;
    // Rebuilt from the stored rows, so achievements unlocked in earlier sessions are not written
    // again.
    unlocked.clear();
    for (const PlatformAchievement& item : ReadAchievements()) {
        if (item.completed) {
            unlocked.push_back(item.id);
        }
    }
    return true;
}

void LocalGameServices::Authenticate(ResultCallback callback) {
    // Once signed in, the database is not touched again; a failed sign-in is retried on the next
    // call.
    bool success = signedIn || SignIn();
    Answer(callback, success);
}

// Starts with every catalogue id at zero progress and lays the stored rows over it, so the result
// has the catalogue's order and size even with an empty table.
std::vector<PlatformAchievement> LocalGameServices::ReadAchievements() {
    std::vector<PlatformAchievement> list;
    list.reserve(achievementIds.size());
    for (const std::string& id : achievementIds) {
        list.push_back({id, 0.0, false, 0});
    }
    sqlite3_stmt* statement = selectAchievements.get();
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string id = ColumnText(statement, 0);
        auto found = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.id == id; });
        if (found == list.end()) {
            continue;  // no longer in the catalogue
        }
        found->percentCompleted = std::clamp(sqlite3_column_double(statement, 1), 0.0, kUnlocked);
        // Completion rests on unlocked_at being set, not on the progress value. An unlock with an
        // unusable date still counts as completed, with unlockedAt 0.
        found->completed = sqlite3_column_type(statement, 2) != SQLITE_NULL;
        found->unlockedAt = found->completed ? StoredDate(statement, 2) : 0;
    }
    sqlite3_reset(statement);
    return list;
}

void LocalGameServices::LoadAchievements(AchievementsCallback callback) {
    std::vector<PlatformAchievement> list;
    // Signed out gives an empty list, unlike a new player's list of zeros.
    if (signedIn) {
        list = ReadAchievements();
    }
    Deliver(callback, std::move(list));
}

bool LocalGameServices::StoreProgress(std::string_view id, double percent) {
    // Out-of-range reports are pulled in: -5 becomes 0, and 130 becomes 100 and unlocks.
    percent = std::clamp(percent, 0.0, kUnlocked);
    sqlite3_stmt* statement = upsertAchievement.get();
    BindText(statement, 1, id);
    sqlite3_bind_double(statement, 2, percent);
    if (percent >= kUnlocked) {
        sqlite3_bind_int64(statement, 3, Now());
    } else {
        // Null here does not erase an earlier unlock, because the statement keeps the stored date
        // when there is one.
        sqlite3_bind_null(statement, 3);
    }
    if (!Run(statement)) {
        log.Error(std::string("Game services: cannot store an achievement: ") +
                  sqlite3_errmsg(database.get()));
        return false;
    }
    return true;
}

void LocalGameServices::ReportProgress(std::string_view id, double percent, ResultCallback callback) {
    // NaN would store as NULL progress; it is no progress at all.
    bool success = signedIn && Knows(achievementIds, id) && percent == percent;
    // The game reports a score achievement at every point of a run; once unlocked there is nothing
    // to write, and a write per point would make the run wait on the disk.
    if (success && std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) {
        success = StoreProgress(id, percent);
        // Remembered only after the write succeeded, so a failed unlock is tried again at the next
        // report.
        if (success && percent >= kUnlocked) {
            unlocked.emplace_back(id);
        }
    }
    Answer(callback, success);
}

// Reporting a value already on the board changes no row but still succeeds. Lower scores are
// stored as well; the best is picked when reading.
bool LocalGameServices::StoreScore(std::string_view leaderboardId, std::int64_t score) {
    sqlite3_stmt* statement = insertScore.get();
    BindText(statement, 1, leaderboardId);
    sqlite3_bind_int64(statement, 2, score);
    sqlite3_bind_int64(statement, 3, Now());
    if (!Run(statement)) {
        log.Error(std::string("Game services: cannot store a score: ") + sqlite3_errmsg(database.get()));
        return false;
    }
    return true;
}

void LocalGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                    ResultCallback callback) {
    // The checks run left to right, so a signed-out player or an unknown board never reaches the
    // database.
    bool success = signedIn && Knows(leaderboardIds, leaderboardId) && StoreScore(leaderboardId, score);
    Answer(callback, success);
}

std::vector<LeaderboardScore> LocalGameServices::ReadScores(std::string_view leaderboardId) {
    std::vector<LeaderboardScore> rows;
    sqlite3_stmt* statement = selectScores.get();
    BindText(statement, 1, leaderboardId);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        LeaderboardScore row;
        // The query returns at most one row, so the rank is 1 and both flags below hold.
        row.rank = static_cast<int>(rows.size()) + 1;
        row.value = sqlite3_column_int64(statement, 0);
        row.date = StoredDate(statement, 1);
        row.isLocalPlayer = true;  // the only profile on this device
        row.isPlayersBest = true;
        rows.push_back(row);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rows;
}

void LocalGameServices::LoadScores(std::string_view leaderboardId, ScoresCallback callback) {
    std::vector<LeaderboardScore> rows;
    if (signedIn && Knows(leaderboardIds, leaderboardId)) {
        rows = ReadScores(leaderboardId);
    }
    Deliver(callback, std::move(rows));
}

void LocalGameServices::Show(GameServicesScreen screen) {
    // The game initialises the platform at its first sign-in, which waits for the consent answer;
    // this platform is on the player's own disk, so a press on its screens before that opens them.
    if (!initialised) {
        log.Info("Game services: a screen was asked for before sign-in; starting the local platform");
        Initialise();
    }
    // The screen opens only after a successful sign-in, so its loads find signedIn set.
    if (!signedIn && !SignIn()) {
        return;
    }
    OpenScreen(screen);
}

}  // namespace rr
