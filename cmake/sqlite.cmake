# SQLite as CMake's own FindSQLite3 finds it, the imported target
# SQLite::SQLite3: natively Debian's libsqlite3, for win64 the static library
# tools/setup.sh builds from Debian's sources into the prefix the toolchain
# file searches (thread-safe, with Debian's compile-time options; no further
# libraries to link on Windows).
find_package(SQLite3 REQUIRED)
# Seen by every directory (the tests link it too).
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_GLOBAL TRUE)
