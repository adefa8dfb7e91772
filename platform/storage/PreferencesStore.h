#pragma once
// Small key -> int/string settings kept in one SQLite file. Every setter is on disk when it returns, so
// a crash or a killed process never loses a change; getters read an in-memory copy. Without a usable
// file (never opened, or the file could not be opened) the store keeps working in memory only.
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
    // and a fresh store takes its place. Returns false when no file could be used; the store then
    // works in memory only.
    bool Open(const std::filesystem::path& file);
    // Loads every entry of an existing file and changes nothing on disk: SQLite's read-only open, no
    // folder or table made, nothing moved aside. The store then works in memory only. False (and
    // logged) when the file is missing or cannot be read as a store.
    bool OpenReadOnly(const std::filesystem::path& file);
    // Closes the file and forgets every entry; later changes stay in memory.
    void Close();

    // Keys must be non-empty UTF-8 and strings valid UTF-8; anything else is logged and ignored (and
    // fails the open transaction, if any).
    // Setting a key replaces both its value and its kind.
    void SetInt(std::string_view key, int32_t value);
    // A key holding a string gives the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    // A key holding an int gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every entry ordered by key (byte order): key -> number or string.
    nlohmann::ordered_json ToJson() const;

    // Called after every successful SetInt/SetString/DeleteKey/DeleteAll call (a failed write is only
    // logged); inside a transaction, at its successful Commit. DeleteKey of an absent key still
    // reports, so a recorded sequence of calls replays.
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
    };

    Attempt TryOpen(const std::filesystem::path& file, bool readOnlyOpen = false);
    Attempt CheckIntegrity();
    Attempt PrepareTable(bool readOnly);
    Attempt LoadEntries(const std::filesystem::path& file);
    Attempt PrepareWrites();
    Attempt Classify(int resultCode, std::string_view doing) const;
    bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside);
    void CloseDatabase();
    bool AcceptKey(std::string_view key, std::string_view operation);
    // Logs a change that was not made; inside a transaction, none of the transaction will be.
    void Refuse(const std::string& message);
    bool RunWrite(sqlite3_stmt* statement, int bindResult, std::string_view operation, std::string_view key);
    // A write that reached the file: applied at once, or kept for the open transaction's commit.
    void Accept(PreferenceChange change);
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
    std::function<void(const PreferenceChange&)> observer;
    bool inTransaction = false;
    bool transactionFailed = false;  // a change or the BEGIN failed: the commit will store nothing
    std::vector<PreferenceChange> pendingChanges;
};

}  // namespace rr
