// SQLite as both builds link it (natively Debian's library, for Windows the
// static one built from Debian's sources, run under Wine): thread-safe, SQL
// in memory, and a database file in WAL mode that a second connection reads.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

Database Open(const std::string& path)
{
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database owner(db);
    EXPECT_EQ(result, SQLITE_OK) << path << ": " << (db ? sqlite3_errmsg(db) : "no memory");
    return result == SQLITE_OK ? std::move(owner) : nullptr;
}

void Execute(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
}

// The first column of the first row `sql` gives, as text; empty when none.
std::string Text(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return "error: " + std::string(sqlite3_errmsg(db));
    std::string text;
    if (sqlite3_step(statement) == SQLITE_ROW)
        if (const unsigned char* value = sqlite3_column_text(statement, 0)) text = reinterpret_cast<const char*>(value);
    sqlite3_finalize(statement);
    return text;
}

TEST(Sqlite, IsThreadSafeAndRunsSqlInMemory)
{
    EXPECT_NE(sqlite3_threadsafe(), 0);
    const Database db = Open(":memory:");
    ASSERT_TRUE(db);
    Execute(db.get(),
            "CREATE TABLE picture(path TEXT PRIMARY KEY, shown INTEGER NOT NULL DEFAULT 0);"
            "INSERT INTO picture(path) VALUES ('C:\\Photos\\a.jpg'), ('C:\\Photos\\b.jpg');"
            "UPDATE picture SET shown = shown + 1 WHERE path LIKE '%b.jpg';");
    EXPECT_EQ(Text(db.get(), "SELECT path FROM picture WHERE shown = 1"), "C:\\Photos\\b.jpg");
    EXPECT_EQ(Text(db.get(), "SELECT count(*) FROM picture"), "2");
}

// A file under a name that is not ASCII (a user's cache folder may have one):
// WAL mode sticks, and a second connection sees what the first committed.
TEST(Sqlite, DatabaseFileInWalMode)
{
    const testing::TempFolder folder;
    const std::string path = folder.Path() + "Bibliothèque 写真.db";
    const Database writer = Open(path);
    ASSERT_TRUE(writer);
    EXPECT_EQ(Text(writer.get(), "PRAGMA journal_mode=WAL"), "wal");
    Execute(writer.get(), "CREATE TABLE t(x); INSERT INTO t VALUES (42);");
    const Database reader = Open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(Text(reader.get(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Text(reader.get(), "SELECT x FROM t"), "42");
    EXPECT_TRUE(std::filesystem::exists(testing::Utf8Path(path + "-wal")));
}

}  // namespace
}  // namespace imagesaver
