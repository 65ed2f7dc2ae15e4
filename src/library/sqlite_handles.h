// One owner for each SQLite resource, and the few calls the index makes
// through them. Every failure is a SqliteError, with SQLite's own message.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace imagesaver::sqlite {

struct SqliteError : std::runtime_error {
    SqliteError(int code, const std::string& what) : std::runtime_error(what), Code(code) {}
    int Code;
};

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

class Database {
public:
    // Opens (or, with `create`, makes) the database at `path`, a UTF-8 path.
    Database(const std::string& path, bool create);
    sqlite3* Get() const { return db_.get(); }
    // Runs one or more statements that give no rows.
    void Execute(const char* sql) const;
    int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_.get()); }
    int Changes() const { return sqlite3_changes(db_.get()); }

private:
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
};

class Statement {
public:
    Statement(const Database& db, const char* sql);
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindNull(int index);
    Statement& BindReal(int index, double value);
    // True while a row comes; false when done.
    bool Step();
    // Runs it to the end and makes it ready to run again.
    void Run();
    void Reset();
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_.get(), column); }
    double Real(int column) const { return sqlite3_column_double(stmt_.get(), column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL; }
    std::string_view Text(int column) const;

private:
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> stmt_;
};

// A transaction rolled back unless committed.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    void Commit();

private:
    const Database& db_;
    bool open_ = true;
};

}  // namespace imagesaver::sqlite
