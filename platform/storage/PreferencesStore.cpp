/*
 * Keeps integer and text preferences in memory and writes them through to one SQLite table. Reads
 * are answered from memory; a change goes to the file first and reaches memory and the observer
 * once it is stored. When the file cannot take a change for a passing reason, the change is
 * applied in memory and queued, and the queue is stored in one SQL transaction before anything
 * newer. Without a file name the store works in memory alone. A damaged file is moved aside and
 * replaced by a fresh one, while a busy, full or read-only one is left in place.
 */
#include "platform/storage/PreferencesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/storage/DamagedFile.h"

namespace rr {

namespace {

// Long enough for another process to finish reading, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMilliseconds = 2000;
constexpr std::size_t kMaxReasonLength = 200;
// SQLite's companion files; a stale one next to a fresh store would be replayed into it.
constexpr std::array<std::string_view, 3> kSidecarSuffixes = {"-journal", "-wal", "-shm"};

struct Column {
    std::string_view name;
    std::string_view type;
    // The column's place in the primary key counted from 1, as SQLite reports it; 0 means it is
    // not part of the key.
    int primaryKey;
};
// PrepareTable compares these by position, so the order here must match the CREATE TABLE statement
// there. A change to one without the other would make a freshly created table count as damaged at
// the next opening.
constexpr std::array<Column, 3> kColumns = {Column{"key", "TEXT", 1}, Column{"int_value", "INTEGER", 0},
                                            Column{"text_value", "TEXT", 0}};

// Strings reach JSON output, which refuses malformed UTF-8, so only well-formed text is stored.
bool IsValidUtf8(std::string_view text) {
    // Decodes one code point per round. E2 82 AC starts with 0x2, becomes 0x82 after the second
    // byte and 0x20AC after the third, which is at least 0x800 and therefore accepted. Empty text
    // passes, and so does a zero byte.
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t codePoint = 0;
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end of the
        // text is refused without reading past it. The subtraction cannot wrap, since i is below
        // the size here.
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Refuses what the bit patterns alone let through: overlong forms (C0 80 decodes to 0,
        // below 0x80), surrogates (ED A0 80 gives 0xD800) and values beyond Unicode (F4 90 80 80
        // gives 0x110000).
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The text is asked for before its length because the first call may convert the value to UTF-8,
// and the length must be that of the result. The bytes are copied, as SQLite's pointer does not
// outlive the next step of the statement. NULL and empty text both come back empty, so a caller
// that must tell them apart checks the column type.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int bytes = sqlite3_column_bytes(statement, column);
    if (text == nullptr || bytes <= 0) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

// Looks at the link itself, so a dangling link counts as existing. A status that cannot be read
// also counts, which makes MoveAside try to deal with the file instead of skipping it.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// A failure that may pass (space freed, the folder made writable, a lock released): the change is
// worth keeping for a retry. Anything else (a refused statement, a damaged file) will not get better.
bool IsPassing(int resultCode) {
    // Extended codes fold into their primary one: SQLITE_IOERR_WRITE is 778, and 778 & 0xFF is 10,
    // SQLITE_IOERR. A constraint failure falls to the default, so Store drops that change instead
    // of queueing it.
    switch (resultCode & 0xFF) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_NOMEM:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// The counterpart of ProblemOf for folder creation, where the error comes from the file system and
// not from SQLite. Whatever is neither a full disk nor a missing permission becomes Unavailable.
SaveProblem ProblemOfError(const std::error_code& ec) {
    if (ec == std::errc::no_space_on_device) {
        return SaveProblem::DiskFull;
    }
    if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
        ec == std::errc::operation_not_permitted) {
        return SaveProblem::ReadOnly;
    }
    return SaveProblem::Unavailable;
}

// Appends to the file name itself, "prefs.db" becoming "prefs.db-wal"; the path operator / would
// add a folder level instead.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace

// Closing a null handle does nothing. With statements still open, close_v2 puts the real closing
// off until the last one is finalized, which is why CloseDatabase drops the statements first.
void PreferencesStore::DatabaseCloser::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

void PreferencesStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferencesStore::PreferencesStore(Log& log) : log(log) {}

// Changes still queued are counted in a warning and dropped, as Close does not try the file again.
// A caller that wants a last attempt calls RetryUnsaved before the store goes away.
PreferencesStore::~PreferencesStore() {
    Close();
}

// True only when the file was loaded and can be written. After false the store still works: with
// wantedFile set, changes are queued for a later retry, and without it they live in memory and
// count as successful. Whatever was open before is closed first, along with its entries and queue.
bool PreferencesStore::Open(const std::filesystem::path& file) {
    Close();
    std::error_code ec;
    // Made absolute now, so a later change of the working directory cannot send a retry to another
    // file.
    std::filesystem::path target = file.empty() ? file : std::filesystem::absolute(file, ec);
    if (target.empty() || ec) {
        log.Error("Preferences: no usable file name given ('" + file.string() +
                  "'); keeping preferences in memory only");
        return false;
    }
    // Set before the disk is touched. From here on a failure leaves the store knowing which file
    // it wants, so Store queues changes instead of treating the session as memory only.
    wantedFile = target;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) {
            problem = ProblemOfError(ec);
            log.Error("Preferences: could not create folder " + target.parent_path().string() + " (" +
                      ec.message() + "); keeping preferences in memory only until it can be used");
            return false;
        }
    }

    Attempt attempt = TryOpen(target);
    // Only damage leads to a move; a locked or unreadable file falls through to the switch and
    // stays where it is. The second attempt normally finds no file and creates one. It is not
    // repeated, so damage reported again ends in the error below.
    if (attempt.outcome == Outcome::Damaged) {
        std::filesystem::path aside;
        if (!MoveAside(target, aside)) {
            log.Error("Preferences: " + target.string() + " is damaged (" + attempt.reason +
                      ") and could not be moved aside; keeping preferences in memory only");
            return false;
        }
        log.Warning("Preferences: " + target.string() + " is damaged (" + attempt.reason + "); moved it to " +
                    aside.string() + " and started a fresh store");
        attempt = TryOpen(target);
    }

    switch (attempt.outcome) {
        case Outcome::Ready:
            filePath = target;
            loadedFromFile = true;
            // The file name only: a trace must not depend on where the data folder is.
            log.Info("Preferences: opened " + target.filename().string() + " (" +
                     std::to_string(entries.size()) + " entries)");
            return true;
        case Outcome::ReadOnly:
            // The entries were read, so this session's changes build on the file's content.
            // ReopenForRetry relies on this flag to write to the file later although it holds
            // entries.
            loadedFromFile = true;
            problem = SaveProblem::ReadOnly;
            log.Warning("Preferences: " + target.string() + " is read-only; loaded " +
                        std::to_string(entries.size()) +
                        " entries, changes stay unsaved until it can be written");
            return false;
        case Outcome::Damaged:
        case Outcome::Unusable:
            break;
    }
    problem = attempt.outcome == Outcome::Damaged ? SaveProblem::Unavailable : attempt.problem;
    log.Error("Preferences: could not open " + target.string() + " (" + attempt.reason +
              "); keeping preferences in memory only until it can be used");
    return false;
}

// Loads the entries and lets go of the file. Success shows as Outcome::ReadOnly, since a
// connection opened this way does not reach Ready. wantedFile stays empty, so later changes affect
// memory only and are not written back to this file.
bool PreferencesStore::OpenReadOnly(const std::filesystem::path& file) {
    Close();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        log.Error("Preferences: " + file.string() + " is not a file");
        return false;
    }
    const Attempt attempt = TryOpen(file, true);
    if (attempt.outcome != Outcome::ReadOnly) {
        entries.clear();
        log.Error("Preferences: cannot read " + file.string() + " (" + attempt.reason + ")");
        return false;
    }
    return true;
}

// Returns the store to its unopened state. An open Transaction object survives this: inTransaction
// stays set, so that object can still finish, and its commit reports failure. Its collected
// changes are dropped here because they belonged to the file being closed.
void PreferencesStore::Close() {
    if (inTransaction) {
        // Closing the file rolls the open transaction back; its commit must then report that.
        transactionFailed = true;
        pendingChanges.clear();
    }
    CloseDatabase();
    if (!unsaved.empty()) {
        log.Warning("Preferences: closed with " + std::to_string(unsaved.size()) +
                    " changes that could not be stored");
    }
    unsaved.clear();
    entries.clear();
    filePath.clear();
    wantedFile.clear();
    loadedFromFile = false;
    retriesGivenUp = false;
    problem = SaveProblem::None;
}

// Statements go before the connection they were prepared on, so the file is really closed on
// return. MoveAside depends on that, since it renames the file and its companions.
void PreferencesStore::CloseDatabase() {
    upsertStatement.reset();
    deleteStatement.reset();
    deleteAllStatement.reset();
    database.reset();
}

// Runs the opening steps in order, each only if the one before it ended in Ready: connect, check,
// table, entries, write statements. It replaces `entries`, so a caller that holds unsaved changes
// in memory must set them aside first, as ReopenForRetry does. The connection stays open only for
// Ready; for ReadOnly the loaded entries remain without it.
PreferencesStore::Attempt PreferencesStore::TryOpen(const std::filesystem::path& file, bool readOnlyOpen) {
    CloseDatabase();
    entries.clear();
    sqlite3* handle = nullptr;
    const int flags = readOnlyOpen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int result = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    // Taken over before the result is looked at: SQLite usually hands out a handle even when
    // opening fails. It carries the error message and has to be closed all the same.
    database.reset(handle);
    Attempt attempt{Outcome::Ready, {}};
    if (result != SQLITE_OK) {
        attempt = Classify(result, "opening");
    } else {
        // Set before the first statement, so the integrity check already waits for another
        // process's lock. Opening alone hardly reads the file; one that is not a database is
        // therefore usually found by the check.
        sqlite3_busy_timeout(database.get(), kBusyTimeoutMilliseconds);
        attempt = CheckIntegrity();
    }
    // Asked even for a read-write opening, because SQLite falls back to a read-only connection
    // when the file is write-protected.
    bool readOnly = database && sqlite3_db_readonly(database.get(), "main") == 1;
    if (attempt.outcome == Outcome::Ready) {
        attempt = PrepareTable(readOnly);
    }
    if (attempt.outcome == Outcome::Ready) {
        attempt = LoadEntries(file);
    }
    if (attempt.outcome == Outcome::Ready && readOnly) {
        attempt = {Outcome::ReadOnly, "read-only", SaveProblem::ReadOnly};
    }
    if (attempt.outcome == Outcome::Ready) {
        attempt = PrepareWrites();
    }
    if (attempt.outcome != Outcome::Ready) {
        CloseDatabase();
        if (attempt.outcome != Outcome::ReadOnly) {
            entries.clear();
        }
    }
    return attempt;
}

// Must be called before anything else runs on the connection, as the message and the system error
// number are those of the latest failure. Only corruption becomes Damaged; a busy or unreadable
// file becomes Unusable, which keeps Open from moving a healthy file away.
PreferencesStore::Attempt PreferencesStore::Classify(int resultCode, std::string_view doing) const {
    std::string reason = std::string(doing) + ": ";
    reason += database ? sqlite3_errmsg(database.get()) : sqlite3_errstr(resultCode);
    return {DamagedFile::IsDamage(resultCode) ? Outcome::Damaged : Outcome::Unusable, std::move(reason),
            ProblemOf(resultCode)};
}

SaveProblem PreferencesStore::ProblemOf(int resultCode) const {
    int primary = resultCode & 0xFF;
    // A file that cannot be opened or written says why only through the system's error number.
    int error = database && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)
                    ? sqlite3_system_errno(database.get())
                    : 0;
    // The system's number refines the vague codes: SQLITE_IOERR with ENOSPC is DiskFull, and
    // SQLITE_CANTOPEN with EACCES is ReadOnly. SQLITE_BUSY matches neither test and ends as
    // Unavailable.
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT) {
        return SaveProblem::DiskFull;
    }
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH || error == EACCES ||
        error == EROFS || error == EPERM) {
        return SaveProblem::ReadOnly;
    }
    return SaveProblem::Unavailable;
}

// Only the first row is read: a sound database answers with the single row "ok", and otherwise the
// first finding is enough for the log. A file just created passes too. A failure to run the check
// goes through Classify, so a lock is not mistaken for damage.
PreferencesStore::Attempt PreferencesStore::CheckIntegrity() {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(database.get(), "PRAGMA quick_check", -1, &raw, nullptr);
    StatementPtr check(raw);
    if (result != SQLITE_OK) {
        return Classify(result, "checking");
    }
    result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) {
        return Classify(result, "checking");
    }
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
        // The verdict spans lines and can be long; the log wants one short line.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        if (verdict.size() > kMaxReasonLength) {
            verdict = verdict.substr(0, kMaxReasonLength) + "...";
        }
        return {Outcome::Damaged, "integrity check: " + verdict};
    }
    return {Outcome::Ready, {}};
}

// Makes sure the table exists in exactly the expected shape. A missing table is created, or on a
// read-only file simply means there are no entries. A table or other object of that name with a
// different shape counts as damage, so the whole file is set aside and not altered.
PreferencesStore::Attempt PreferencesStore::PrepareTable(bool readOnly) {
    sqlite3* db = database.get();
    if (!readOnly) {
        // The rollback journal keeps everything in one file between writes; FULL syncs each commit.
        int result = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) {
            return Classify(result, "setting up");
        }
        result = sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) {
            // Another journal mode is just as durable with synchronous=FULL, so this is not fatal.
            Attempt attempt = Classify(result, "setting the journal mode");
            if (attempt.outcome == Outcome::Damaged) {
                return attempt;
            }
            log.Warning("Preferences: keeping the current journal mode (" + attempt.reason + ")");
        }
    }

    sqlite3_stmt* raw = nullptr;
    // SQLite ignores case in table names, so a table called "Prefs" would collide with CREATE
    // TABLE; lower() finds it here first. The type is fetched because a view or an index can hold
    // the name as well.
    int result = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE lower(name) = 'prefs'", -1,
                                    &raw, nullptr);
    StatementPtr find(raw);
    if (result != SQLITE_OK) {
        return Classify(result, "reading the schema");
    }
    result = sqlite3_step(find.get());
    if (result == SQLITE_DONE) {
        if (readOnly) {
            return {Outcome::ReadOnly, "read-only", SaveProblem::ReadOnly};
        }
        // The CHECK demands exactly one value per row: with both NULL it compares 1 <> 1 and
        // refuses the row, and the same happens with neither NULL. LoadEntries tells integers from
        // texts by this rule.
        result = sqlite3_exec(db,
                              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, "
                              "text_value TEXT, CHECK ((int_value IS NULL) <> (text_value IS NULL))) STRICT",
                              nullptr, nullptr, nullptr);
        return result == SQLITE_OK ? Attempt{Outcome::Ready, {}} : Classify(result, "creating the table");
    }
    if (result != SQLITE_ROW) {
        return Classify(result, "reading the schema");
    }
    std::string type = ColumnText(find.get(), 0);
    if (type != "table") {
        return {Outcome::Damaged, "'prefs' is a " + type + ", not a table"};
    }

    // ORDER BY cid gives the columns in table order, which the comparison by position needs.
    result = sqlite3_prepare_v2(
        db, "SELECT lower(name), upper(type), pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &raw,
        nullptr);
    StatementPtr columns(raw);
    if (result != SQLITE_OK) {
        return Classify(result, "reading the table");
    }
    std::string found;
    bool matches = true;
    std::size_t count = 0;
    while ((result = sqlite3_step(columns.get())) == SQLITE_ROW) {
        std::string name = ColumnText(columns.get(), 0);
        std::string columnType = ColumnText(columns.get(), 1);
        int primaryKey = sqlite3_column_int(columns.get(), 2);
        found += (found.empty() ? "" : ", ") + name + " " + columnType;
        // The size test comes before the indexing, so a fourth column makes the match fail without
        // reading past kColumns. The loop goes on after a mismatch to list every column in the
        // reason. Too few columns are caught by the count afterwards.
        matches = matches && count < kColumns.size() && kColumns[count].name == name &&
                  kColumns[count].type == columnType && kColumns[count].primaryKey == primaryKey;
        ++count;
    }
    if (result != SQLITE_DONE) {
        return Classify(result, "reading the table");
    }
    if (!matches || count != kColumns.size()) {
        return {Outcome::Damaged, "table 'prefs' has columns (" + found + ")"};
    }
    return {Outcome::Ready, {}};
}

// Rows that do not fit are skipped and counted, not treated as damage, so one odd entry does not
// cost the player the rest. They stay in the file, as nothing is written here.
PreferencesStore::Attempt PreferencesStore::LoadEntries(const std::filesystem::path& file) {
    sqlite3_stmt* raw = nullptr;
    int result =
        sqlite3_prepare_v2(database.get(), "SELECT key, int_value, text_value FROM prefs", -1, &raw, nullptr);
    StatementPtr select(raw);
    if (result != SQLITE_OK) {
        return Classify(result, "loading");
    }
    std::size_t skipped = 0;
    std::string firstSkipped;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        std::string key = ColumnText(row, 0);
        // The types are taken before the values are fetched, because fetching can convert a value
        // and its type is no longer dependable after that.
        int intType = sqlite3_column_type(row, 1);
        int textType = sqlite3_column_type(row, 2);
        sqlite3_int64 number = sqlite3_column_int64(row, 1);
        std::string text = ColumnText(row, 2);
        bool keyOk = sqlite3_column_type(row, 0) == SQLITE_TEXT && !key.empty() && IsValidUtf8(key);
        // A number outside 32 bits is skipped, not cut down: 2147483648 would otherwise turn into
        // -2147483648.
        bool isInt = intType == SQLITE_INTEGER && textType == SQLITE_NULL && number >= INT32_MIN &&
                     number <= INT32_MAX;
        bool isText = intType == SQLITE_NULL && textType == SQLITE_TEXT && IsValidUtf8(text);
        if (!keyOk || (!isInt && !isText)) {
            // Names the first skipped row only if its key is well formed, so no malformed text
            // gets into the log.
            if (skipped++ == 0 && keyOk) {
                firstSkipped = key;
            }
            continue;
        }
        if (isInt) {
            entries.insert_or_assign(std::move(key), Value(static_cast<int32_t>(number)));
        } else {
            entries.insert_or_assign(std::move(key), Value(std::move(text)));
        }
    }
    if (result != SQLITE_DONE) {
        return Classify(result, "loading");
    }
    if (skipped > 0) {
        log.Warning("Preferences: skipped " + std::to_string(skipped) + " unreadable entries in " +
                    file.string() + (firstSkipped.empty() ? "" : " (first: '" + firstSkipped + "')"));
    }
    return {Outcome::Ready, {}};
}

// Prepares the three statements Write uses, once per connection. If one fails, TryOpen closes the
// connection again, so an open database implies that all of them are ready.
PreferencesStore::Attempt PreferencesStore::PrepareWrites() {
    struct Wanted {
        StatementPtr* target;
        const char* sql;
    };
    const std::array<Wanted, 3> wanted = {
        Wanted{&upsertStatement,
               "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES (?1, ?2, ?3)"},
        Wanted{&deleteStatement, "DELETE FROM prefs WHERE key = ?1"},
        Wanted{&deleteAllStatement, "DELETE FROM prefs"}};
    for (const Wanted& item : wanted) {
        sqlite3_stmt* raw = nullptr;
        int result =
            sqlite3_prepare_v3(database.get(), item.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        item.target->reset(raw);
        if (result != SQLITE_OK) {
            return Classify(result, "preparing writes");
        }
    }
    return {Outcome::Ready, {}};
}

// The connection must already be closed, which TryOpen sees to for a damaged file. The main file
// goes first; its companions follow under the same new name, so that SQLite still finds the
// journal belonging to the copy.
bool PreferencesStore::MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    std::filesystem::path candidate = DamagedFile::FreeName(file);
    if (candidate.empty()) {
        log.Error("Preferences: already " + std::to_string(DamagedFile::kMaxCopies) + " damaged copies of " +
                  file.string());
        return false;
    }

    std::error_code ec;
    std::filesystem::rename(file, candidate, ec);
    if (ec) {
        log.Error("Preferences: could not move " + file.string() + " to " + candidate.string() + " (" +
                  ec.message() + ")");
        return false;
    }
    for (std::string_view suffix : kSidecarSuffixes) {
        std::filesystem::path sidecar = WithSuffix(file, suffix);
        if (!Exists(sidecar)) {
            continue;
        }
        std::filesystem::rename(sidecar, WithSuffix(candidate, suffix), ec);
        // A companion that cannot be renamed is deleted, since it must not stay beside a fresh
        // store. The removal overwrites ec, so the next test is about the removal alone.
        if (ec) {
            std::filesystem::remove(sidecar, ec);
        }
        if (ec) {
            log.Error("Preferences: could not move or remove " + sidecar.string() + " (" + ec.message() +
                      ")");
            return false;
        }
    }
    aside = candidate;
    return true;
}

bool PreferencesStore::AcceptKey(std::string_view key, std::string_view operation) {
    if (key.empty()) {
        Refuse("Preferences: " + std::string(operation) + " ignored: empty key");
        return false;
    }
    if (!IsValidUtf8(key)) {
        Refuse("Preferences: " + std::string(operation) + " ignored: key is not valid UTF-8");
        return false;
    }
    return true;
}

// Inside a transaction a refused change spoils the whole: later changes return false, and the
// commit rolls back. Outside one, only the message remains.
void PreferencesStore::Refuse(const std::string& message) {
    log.Error(message);
    if (inTransaction) {
        transactionFailed = true;  // the rest of it must not be stored without this change
    }
}

// Runs one change on the prepared statements and returns SQLITE_DONE or the extended error code.
// It needs an open database, and it touches neither memory nor the observer; callers do that once
// the change is certain.
int PreferencesStore::Write(const PreferenceChange& change) {
    sqlite3_stmt* statement = nullptr;
    const std::string& key = change.key;
    int bound = SQLITE_OK;
    switch (change.kind) {
        case PreferenceChange::Kind::Int:
            statement = upsertStatement.get();
            // SQLITE_STATIC lets the statement borrow the key's bytes without a copy. That holds
            // because `change` outlives the step, and the bindings are cleared before returning.
            bound = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            bound = bound == SQLITE_OK ? sqlite3_bind_int(statement, 2, change.intValue) : bound;
            bound = bound == SQLITE_OK ? sqlite3_bind_null(statement, 3) : bound;
            break;
        case PreferenceChange::Kind::String: {
            statement = upsertStatement.get();
            const std::string& value = change.stringValue;
            bound = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            bound = bound == SQLITE_OK ? sqlite3_bind_null(statement, 2) : bound;
            // c_str, never a null pointer: that would bind SQL NULL instead of an empty text.
            bound = bound == SQLITE_OK ? sqlite3_bind_text64(statement, 3, value.c_str(), value.size(),
                                                             SQLITE_STATIC, SQLITE_UTF8)
                                       : bound;
            break;
        }
        case PreferenceChange::Kind::Deleted:
            statement = deleteStatement.get();
            bound = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
        case PreferenceChange::Kind::Cleared:
            statement = deleteAllStatement.get();
            break;
    }
    int result = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
    // Reset after success and failure alike: a statement left in mid-step would keep its lock and
    // could not be bound for the next change.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result == SQLITE_DONE ? SQLITE_DONE : sqlite3_extended_errcode(database.get());
}

bool PreferencesStore::SetInt(std::string_view key, int32_t value) {
    if (!AcceptKey(key, "SetInt")) {
        return false;
    }
    return Store({std::string(key), PreferenceChange::Kind::Int, value, {}}, "store");
}

// A key that holds text gives the default, not a converted number. Changes collected in an open
// transaction are not visible here until the commit, whereas queued unsaved ones are.
int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto found = entries.find(key);
    if (found == entries.end() || !std::holds_alternative<int32_t>(found->second)) {
        return defaultValue;
    }
    return std::get<int32_t>(found->second);
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (!AcceptKey(key, "SetString")) {
        return false;
    }
    if (!IsValidUtf8(value)) {
        Refuse("Preferences: SetString ignored for '" + std::string(key) + "': value is not valid UTF-8");
        return false;
    }
    return Store({std::string(key), PreferenceChange::Kind::String, 0, std::string(value)}, "store");
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = entries.find(key);
    if (found == entries.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(found->second);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return entries.find(key) != entries.end();
}

// Deleting a key that does not exist also succeeds, and the observer hears of it, since SQLite
// treats a DELETE without matching rows as done.
bool PreferencesStore::DeleteKey(std::string_view key) {
    if (!AcceptKey(key, "DeleteKey")) {
        return false;
    }
    return Store({std::string(key), PreferenceChange::Kind::Deleted, 0, {}}, "delete");
}

bool PreferencesStore::DeleteAll() {
    return Store({{}, PreferenceChange::Kind::Cleared, 0, {}}, "delete");
}

// Every change passes through here. True means stored, collected for the commit, or held in a
// store without a file. False has two meanings: a refused change leaves memory as it was, while
// one kept unsaved is already visible to readers and waits for a retry.
bool PreferencesStore::Store(PreferenceChange change, std::string_view operation) {
    std::string what = change.kind == PreferenceChange::Kind::Cleared ? "(all keys)" : "'" + change.key + "'";
    if (inTransaction) {
        if (transactionFailed) {
            return false;
        }
        // Written at once, inside the open SQL transaction, so an error shows up at this change
        // and not at the commit. Memory waits for the commit, which makes a rollback need no
        // undoing there.
        if (database) {
            int result = Write(change);
            if (result != SQLITE_DONE) {
                problem = ProblemOf(result);
                Refuse("Preferences: could not " + std::string(operation) + " " + what + " in " +
                       filePath.string() + ": " + sqlite3_errmsg(database.get()));
                return false;
            }
        }
        pendingChanges.push_back(std::move(change));
        return true;
    }
    if (wantedFile.empty()) {
        Apply(change);
        Notify(change);
        return true;
    }
    if (!unsaved.empty()) {
        // After the earlier ones, in one go, so the file never holds a later change without them.
        KeepUnsaved(std::move(change));
        return RetryUnsaved();
    }
    // The file comes first, memory and observer after. Outside a transaction SQLite commits the
    // statement by itself, so SQLITE_DONE means the change is in the file.
    if (database) {
        int result = Write(change);
        if (result == SQLITE_DONE) {
            problem = SaveProblem::None;
            Apply(change);
            Notify(change);
            return true;
        }
        std::string message = "Preferences: could not " + std::string(operation) + " " + what + " in " +
                              filePath.string() + ": " + sqlite3_errmsg(database.get());
        if (!IsPassing(result)) {
            problem = ProblemOf(result);
            log.Error(message);
            return false;
        }
        NoteProblem(ProblemOf(result), message + "; kept unsaved, to be stored when the file takes it");
    }
    // Reached with no connection or after a passing failure. The change takes effect in memory,
    // and the observer is told only when RetryUnsaved has stored it.
    KeepUnsaved(std::move(change));
    return false;
}

// Keeps the queue short by dropping what the new change overrides. With "clear all, a=1, b=2"
// waiting, a=3 leaves "clear all, b=2, a=3". The waiting clear must stay in front, or the file's
// old entries would survive; a new clear makes everything before it pointless.
void PreferencesStore::KeepUnsaved(PreferenceChange change) {
    if (change.kind == PreferenceChange::Kind::Cleared) {
        unsaved.clear();
    } else {
        std::erase_if(unsaved, [&](const PreferenceChange& earlier) {
            return earlier.kind != PreferenceChange::Kind::Cleared && earlier.key == change.key;
        });
    }
    Apply(change);
    unsaved.push_back(std::move(change));
}

void PreferencesStore::NoteProblem(SaveProblem found, const std::string& message) {
    // Once per new problem: a retry every few seconds must not fill the log.
    if (problem != found) {
        log.Error(message);
    }
    problem = found;
}

// Stores the whole queue in one SQL transaction or leaves it untouched, reopening the file if
// needed. True means nothing is waiting any more, also when nothing was. That alone does not mean
// a database is open, which is why BeginTransaction checks for one separately.
bool PreferencesStore::RetryUnsaved() {
    if (unsaved.empty()) {
        return true;
    }
    if (inTransaction || retriesGivenUp || wantedFile.empty()) {
        return false;
    }
    if (!database && !ReopenForRetry()) {
        return false;
    }
    int result = sqlite3_exec(database.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; result == SQLITE_OK && i < unsaved.size(); ++i) {
        result = Write(unsaved[i]) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(database.get());
    }
    if (result == SQLITE_OK) {
        result = sqlite3_exec(database.get(), "COMMIT", nullptr, nullptr, nullptr);
    }
    if (result != SQLITE_OK) {
        // The message is put together before the rollback, because the next statement replaces
        // SQLite's error text.
        std::string message = "Preferences: " + std::to_string(unsaved.size()) +
                              " unsaved changes still cannot be stored in " + filePath.string() + ": " +
                              sqlite3_errmsg(database.get());
        // Autocommit is off only while an SQL transaction is open. When BEGIN itself failed there
        // is nothing to roll back.
        if (sqlite3_get_autocommit(database.get()) == 0) {
            sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        NoteProblem(ProblemOf(result), message);
        return false;
    }
    // The queue is emptied before the observer runs, so a change made from inside the observer is
    // stored directly and does not find these still waiting. Memory needs no update, as
    // KeepUnsaved has already applied them.
    std::vector<PreferenceChange> stored = std::move(unsaved);
    unsaved.clear();
    problem = SaveProblem::None;
    log.Info("Preferences: stored " + std::to_string(stored.size()) + " changes that had waited");
    for (const PreferenceChange& change : stored) {
        Notify(change);
    }
    return true;
}

bool PreferencesStore::ReopenForRetry() {
    std::error_code ec;
    if (wantedFile.has_parent_path()) {
        std::filesystem::create_directories(wantedFile.parent_path(), ec);
        if (ec) {
            NoteProblem(ProblemOfError(ec), "Preferences: still cannot create folder " +
                                                wantedFile.parent_path().string() + " (" + ec.message() +
                                                ")");
            return false;
        }
    }
    // TryOpen overwrites `entries` with the file's content, so the session's values are put aside
    // and then restored. If the file was read earlier, the freshly read entries are dropped and
    // the session's values stay in force, with the queue holding the differences still to be
    // written.
    Entries session = std::move(entries);
    Attempt attempt = TryOpen(wantedFile);
    Entries onFile = std::move(entries);
    entries = std::move(session);
    if (attempt.outcome != Outcome::Ready) {
        CloseDatabase();
        NoteProblem(attempt.outcome == Outcome::Damaged ? SaveProblem::Unavailable : attempt.problem,
                    "Preferences: still cannot use " + wantedFile.string() + " (" + attempt.reason + ")");
        return false;
    }
    // Applies when the file could not be read at the start of the session. An empty or new file is
    // taken over; one with entries is not. Giving up lasts until Close, and until then changes
    // remain in memory.
    if (!loadedFromFile && !onFile.empty()) {
        // Someone else's progress may be in it: writing this session's over it could lose that.
        CloseDatabase();
        retriesGivenUp = true;
        problem = SaveProblem::Unavailable;
        log.Error("Preferences: " + wantedFile.string() + " opens now, but holds " +
                  std::to_string(onFile.size()) +
                  " entries this session never read; it is left as it is and " +
                  std::to_string(unsaved.size()) + " changes of this session are not stored");
        return false;
    }
    filePath = wantedFile;
    loadedFromFile = true;
    log.Info("Preferences: opened " + wantedFile.filename().string() + " on a retry");
    return true;
}

// The memory half of a change. It cannot be refused, and deleting an absent key does nothing, so
// it may run after the file has accepted the change without the two drifting apart.
void PreferencesStore::Apply(const PreferenceChange& change) {
    switch (change.kind) {
        case PreferenceChange::Kind::Int:
            entries.insert_or_assign(change.key, Value(change.intValue));
            break;
        case PreferenceChange::Kind::String:
            entries.insert_or_assign(change.key, Value(change.stringValue));
            break;
        case PreferenceChange::Kind::Deleted:
            if (auto found = entries.find(change.key); found != entries.end()) {
                entries.erase(found);
            }
            break;
        case PreferenceChange::Kind::Cleared:
            entries.clear();
            break;
    }
}

// ---- transactions ----

PreferencesStore::Transaction::Transaction(PreferencesStore& store)
    : store(store), owner(store.BeginTransaction()) {}

// Leaving the scope without Commit, by an early return or an exception, undoes the changes. The
// store must outlive this object.
PreferencesStore::Transaction::~Transaction() {
    if (owner) {
        store.AbandonTransaction("was left without a commit");
    }
}

bool PreferencesStore::Transaction::Commit() {
    if (!owner) {
        store.log.Error("Preferences: commit of a refused or finished transaction ignored");
        return false;
    }
    // Given up before the commit is tried, so the destructor does not abandon a transaction that
    // is already over, whatever the result.
    owner = false;
    return store.CommitTransaction();
}

bool PreferencesStore::RunSql(const char* sql, std::string_view doing) {
    if (sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    log.Error("Preferences: could not " + std::string(doing) + " in " + filePath.string() + ": " +
              sqlite3_errmsg(database.get()));
    return false;
}

// False only for a nested call, whose Transaction then owns nothing; changes made meanwhile join
// the outer one. If the file is not usable, the result is still true but the transaction is marked
// failed: its changes return false and its commit reports the failure, so callers need no separate
// check at the start.
bool PreferencesStore::BeginTransaction() {
    if (inTransaction) {
        log.Error("Preferences: a transaction is already open; a second one is refused");
        return false;
    }
    // Changes waiting for the file come first; a transaction that cannot follow them is refused.
    bool ready = wantedFile.empty() ||
                 (RetryUnsaved() && (database != nullptr || (!retriesGivenUp && ReopenForRetry())));
    inTransaction = true;
    transactionFailed = !ready;
    pendingChanges.clear();
    if (!ready) {
        log.Error("Preferences: a transaction is refused while earlier changes cannot be stored");
    }
    // IMMEDIATE takes the write lock now, so no later change can fail for want of it.
    if (ready && database && !RunSql("BEGIN IMMEDIATE", "begin a transaction")) {
        problem = ProblemOf(sqlite3_extended_errcode(database.get()));
        transactionFailed = true;
    }
    return true;
}

// Memory and observer see the changes only after COMMIT has succeeded; on failure neither learns
// of them. Unlike single changes, those of a failed transaction are not queued for a retry, so the
// caller has to make them again. Without a file the commit just applies what was collected.
bool PreferencesStore::CommitTransaction() {
    bool stored = !transactionFailed;
    if (database) {
        if (stored && !RunSql("COMMIT", "commit a transaction")) {
            problem = ProblemOf(sqlite3_extended_errcode(database.get()));
            stored = false;
        }
        // A failed COMMIT can leave the transaction open; it must not linger into later writes.
        if (!stored && sqlite3_get_autocommit(database.get()) == 0) {
            RunSql("ROLLBACK", "roll back a transaction");
        }
    }
    // The state is reset before the observer is called, so the observer can set preferences or
    // begin a transaction of its own.
    std::vector<PreferenceChange> changes = std::move(pendingChanges);
    pendingChanges.clear();
    inTransaction = false;
    transactionFailed = false;
    if (!stored) {
        log.Error("Preferences: a transaction of " + std::to_string(changes.size()) +
                  " changes failed; none of them was stored");
        return false;
    }
    if (database) {
        problem = SaveProblem::None;
    }
    for (const PreferenceChange& change : changes) {
        Apply(change);
        Notify(change);
    }
    return true;
}

// The autocommit test skips the rollback when no SQL transaction is open, for instance because
// BEGIN failed or the file was closed meanwhile. The warning appears only if changes are lost with
// it.
void PreferencesStore::AbandonTransaction(std::string_view why) {
    if (database && sqlite3_get_autocommit(database.get()) == 0) {
        RunSql("ROLLBACK", "roll back a transaction");
    }
    if (!pendingChanges.empty()) {
        log.Warning("Preferences: a transaction " + std::string(why) + "; its " +
                    std::to_string(pendingChanges.size()) + " changes were not stored");
    }
    pendingChanges.clear();
    inTransaction = false;
    transactionFailed = false;
}

// Shows what readers see: changes waiting for the file are included, those of an open transaction
// are not. Texts can be serialized without an encoding error, because both SetString and
// LoadEntries let only valid UTF-8 in.
nlohmann::ordered_json PreferencesStore::ToJson() const {
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            result[key] = *number;
        } else {
            result[key] = std::get<std::string>(value);
        }
    }
    return result;
}

// Replaces the previous observer; an empty function switches notification off.
void PreferencesStore::SetObserver(std::function<void(const PreferenceChange&)> newObserver) {
    observer = std::move(newObserver);
}

void PreferencesStore::Notify(const PreferenceChange& change) const {
    if (observer) {
        // A copy, so an observer that replaces itself does not destroy the function it is running in.
        auto current = observer;
        current(change);
    }
}

}  // namespace rr
