/*
 * RAII owners that turn each failing SQLite result code into a SqliteError. Database owns the
 * connection, Statement owns a prepared statement on it with chained binds, and Transaction holds
 * a write transaction that is rolled back unless Commit succeeds.
 */
#include "library/sqlite_handles.h"

namespace imagesaver::sqlite {

namespace {

[[noreturn]] void Fail(sqlite3* db, int code)
{
    // The connection's message is used when there is a connection; otherwise the code's generic
    // text is used.
    throw SqliteError(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

}  // namespace

Database::Database(const std::string& path, bool create)
{
    sqlite3* db = nullptr;
    // NOMUTEX leaves the connection unserialized, so it must be used from one thread at a time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // SQLite may return a handle even on failure. Owning it first means it is closed when the
    // constructor throws, after its message is read.
    db_.reset(db);
    if (code != SQLITE_OK) Fail(db, code);
    sqlite3_extended_result_codes(db, 1);
}

void Database::Execute(const char* sql) const
{
    const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) Fail(db_.get(), code);
}

Statement::Statement(const Database& db, const char* sql) : db_(db.Get())
{
    sqlite3_stmt* stmt = nullptr;
    const int code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    stmt_.reset(stmt);
    if (code != SQLITE_OK) Fail(db_, code);
}

Statement& Statement::Bind(int index, int64_t value)
{
    if (const int code = sqlite3_bind_int64(stmt_.get(), index, value); code != SQLITE_OK) Fail(db_, code);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text)
{
    const int code =
        sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (code != SQLITE_OK) Fail(db_, code);
    return *this;
}

Statement& Statement::BindNull(int index)
{
    if (const int code = sqlite3_bind_null(stmt_.get(), index); code != SQLITE_OK) Fail(db_, code);
    return *this;
}

Statement& Statement::BindReal(int index, double value)
{
    if (const int code = sqlite3_bind_double(stmt_.get(), index, value); code != SQLITE_OK) Fail(db_, code);
    return *this;
}

bool Statement::Step()
{
    const int code = sqlite3_step(stmt_.get());
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // The statement is reset before the throw, so it can run again.
    Reset();
    Fail(db_, code);
}

void Statement::Run()
{
    while (Step()) {
    }
    Reset();
}

void Statement::Reset()
{
    sqlite3_reset(stmt_.get());
    // Clearing the bindings makes any parameter left unbound on the next run NULL.
    sqlite3_clear_bindings(stmt_.get());
}

std::string_view Statement::Text(int column) const
{
    // The view points into SQLite's buffer and lasts only until the next Step or Reset. A NULL
    // column gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt_.get(), column)))
                : std::string_view();
}

// IMMEDIATE takes the write lock at BEGIN, so a busy database fails here rather than midway
// through the writes.
Transaction::Transaction(const Database& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction()
{
    // Errors from the rollback are ignored, since a destructor must not throw.
    if (open_) sqlite3_exec(db_.Get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    // If COMMIT throws, open_ stays true and the destructor rolls back.
    db_.Execute("COMMIT");
    open_ = false;
}

}  // namespace imagesaver::sqlite
