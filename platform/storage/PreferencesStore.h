#pragma once
// Small key -> int/string settings kept in one SQLite file. Every setter is on disk when it returns
// true, so a crash or a killed process never loses a change; getters read an in-memory copy. A store
// never opened works in memory only. When the file refuses a change for a passing reason (a full
// disk, a read-only folder, a file that could not be opened, a lock), the change is kept unsaved:
// the copy shows it, the observer does not hear of it, and every later change and RetryUnsaved try to
// store all unsaved ones again, together. Problem() says why nothing can be saved just now.
// Changes that only make sense together go through one Transaction: all of them reach the file, or
// none does.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rr {

struct PreferenceChange {
    std::string key;
    enum class Kind { Int, String, Deleted, Cleared } kind;
    int32_t intValue = 0;
    std::string stringValue;
};

// Why changes could not reach the file, for the player: each needs its own remedy.
enum class SaveProblem { None, DiskFull, ReadOnly, Unavailable };

class PreferencesStore {
public:
    // Groups the changes made through the store while it is open into one SQLite transaction. They
    // are held back from the in-memory copy and the observer until Commit, so getters and observer
    // always show what the file holds. A scope left without a successful Commit (or a process that
    // dies before it) stores nothing of it. Transactions do not nest: a second one opened while one
    // is open is refused with a log line, its Commit fails, and its changes belong to the open one.
    class Transaction {
    public:
        explicit Transaction(PreferencesStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // True when every change is on disk when it returns (in memory only, without a file); then
        // the copy is updated and the observer told, change by change. False when a change or the
        // commit itself failed: nothing of the transaction is kept, and it is logged.
        bool Commit();

    private:
        PreferencesStore& store;
        bool owner = false;
    };

    explicit PreferencesStore(Log& log);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Opens or creates the file (and its parent folders) and loads every entry. A file SQLite reports
    // damaged, or whose table has the wrong shape, is moved aside to "<file>.damaged-N" (first free N)
    // and a fresh store takes its place. Returns false when no file could be used (or only read); the
    // store then keeps its changes unsaved and tries the file again at every retry.
    bool Open(const std::filesystem::path& file);
    // Loads every entry of an existing file and changes nothing on disk: SQLite's read-only open, no
    // folder or table made, nothing moved aside. The store then works in memory only. False (and
    // logged) when the file is missing or cannot be read as a store.
    bool OpenReadOnly(const std::filesystem::path& file);
    // Closes the file and forgets every entry, unsaved ones too (logged); later changes stay in memory.
    void Close();

    // Keys must be non-empty UTF-8 and strings valid UTF-8; anything else is logged and ignored (and
    // fails the open transaction, if any).
    // Setting a key replaces both its value and its kind. Each change returns true when it is on disk
    // (or the store was never opened); false when it was ignored, or kept unsaved.
    bool SetInt(std::string_view key, int32_t value);
    // A key holding a string gives the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    bool SetString(std::string_view key, std::string_view value);
    // A key holding an int gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Tries to store every unsaved change, in one transaction, opening the file first when it could
    // not be opened before. True when nothing is left unsaved.
    bool RetryUnsaved();
    bool HasUnsaved() const { return !unsaved.empty(); }
    // Why the last attempt to store failed; None once everything is stored.
    SaveProblem Problem() const { return problem; }

    // Every entry ordered by key (byte order): key -> number or string.
    nlohmann::ordered_json ToJson() const;

    // Called after every change that reached the file (a failed write is only logged; an unsaved one
    // is reported when a retry stores it); inside a transaction, at its successful Commit. DeleteKey
    // of an absent key still reports, so a recorded sequence of calls replays.
    void SetObserver(std::function<void(const PreferenceChange&)> observer);

private:
    using Value = std::variant<int32_t, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class Outcome { Ready, ReadOnly, Damaged, Unusable };
    struct Attempt {
        Outcome outcome;
        std::string reason;
        SaveProblem problem = SaveProblem::None;
    };

    Attempt TryOpen(const std::filesystem::path& file, bool readOnlyOpen = false);
    Attempt CheckIntegrity();
    Attempt PrepareTable(bool readOnly);
    Attempt LoadEntries(const std::filesystem::path& file);
    Attempt PrepareWrites();
    Attempt Classify(int resultCode, std::string_view doing) const;
    bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside);
    void CloseDatabase();
    SaveProblem ProblemOf(int resultCode) const;
    bool AcceptKey(std::string_view key, std::string_view operation);
    // Stores one checked change: at once, into the open transaction, or kept unsaved.
    bool Store(PreferenceChange change, std::string_view operation);
    // Runs the statement of one change against the file; SQLITE_DONE when it is written.
    int Write(const PreferenceChange& change);
    void KeepUnsaved(PreferenceChange change);
    bool ReopenForRetry();
    void NoteProblem(SaveProblem found, const std::string& message);
    // Logs a change that was not made; inside a transaction, none of the transaction will be.
    void Refuse(const std::string& message);
    void Apply(const PreferenceChange& change);
    void Notify(const PreferenceChange& change) const;
    bool BeginTransaction();
    bool CommitTransaction();
    void AbandonTransaction(std::string_view why);
    bool RunSql(const char* sql, std::string_view doing);

    Log& log;
    std::unique_ptr<sqlite3, DatabaseCloser> database;
    StatementPtr upsertStatement;
    StatementPtr deleteStatement;
    StatementPtr deleteAllStatement;
    Entries entries;
    std::filesystem::path filePath;
    // The file Open was asked for; kept while it cannot be used, so retries can try it again.
    std::filesystem::path wantedFile;
    // The copy began as the file's contents (false when the file could not be read at Open): a retry
    // never writes over a file whose contents this session has not seen.
    bool loadedFromFile = false;
    bool retriesGivenUp = false;
    std::vector<PreferenceChange> unsaved;  // in order, one per key; a Cleared drops those before it
    SaveProblem problem = SaveProblem::None;
    std::function<void(const PreferenceChange&)> observer;
    bool inTransaction = false;
    bool transactionFailed = false;  // a change or the BEGIN failed: the commit will store nothing
    std::vector<PreferenceChange> pendingChanges;
};

}  // namespace rr
