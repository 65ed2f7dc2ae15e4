/*
 * Keeps a lasting SQLite index of picture folders and their files: each folder's listing is
 * reconciled with the stored size, modification time and order, and each picture carries its show
 * count, the round it was last dealt in and its read metadata. Impl owns the connection and
 * creates the schema on open; Open sets aside a file that is not a database and starts a new one.
 * The queries and updates run inside Guarded, so SQLite failures reach callers as IndexError. A
 * round counter in the state table decides which pictures count as dealt, and NewRound makes every
 * picture undealt again.
 */
#include "library/picture_index.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "base/files/paths.h"
#include "library/sqlite_handles.h"
#include "metadata/taken_time.h"

namespace imagesaver {

namespace {

using sqlite::Database;
using sqlite::SqliteError;
using sqlite::Statement;
using sqlite::Transaction;

constexpr int kSchemaVersion = 1;
// How long a statement waits on a lock held by another connection to the same file before it fails
// as busy.
constexpr int kBusyMilliseconds = 250;

// Pixel size, orientation and the caption metadata are filled when read.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS folders(
    id INTEGER PRIMARY KEY,
    path TEXT NOT NULL UNIQUE,
    ord INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS pictures(
    id INTEGER PRIMARY KEY,
    folder INTEGER NOT NULL REFERENCES folders(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    ord INTEGER NOT NULL,
    size INTEGER NOT NULL,
    modified INTEGER NOT NULL,
    format TEXT,
    width INTEGER,
    height INTEGER,
    orientation INTEGER,
    taken TEXT,
    title TEXT,
    description TEXT,
    camera TEXT,
    latitude REAL,
    longitude REAL,
    metadata_read INTEGER NOT NULL DEFAULT 0,
    shown_count INTEGER NOT NULL DEFAULT 0,
    last_shown INTEGER,
    dealt_round INTEGER NOT NULL DEFAULT 0,
    UNIQUE(folder, name));
CREATE TABLE IF NOT EXISTS state(key TEXT PRIMARY KEY, value);
INSERT OR IGNORE INTO state VALUES('round', 1);
)";

bool IsNotADatabase(int code)
{
    // SQLite extended result codes keep the primary code in the low byte, so every variant of
    // corrupt or not-a-database matches.
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::pair<std::string_view, std::string_view> SplitPath(std::string_view path)
{
    // Either separator: the index keeps paths as the walk spelt them.
    const size_t cut = path.find_last_of("/\\");
    // With no separator the folder is empty and the whole path is the name; "a/b\\c.jpg" splits
    // into "a/b\\" and "c.jpg".
    const size_t at = cut == std::string_view::npos ? 0 : cut + 1;
    return {path.substr(0, at), path.substr(at)};
}

std::string FormatOf(std::string_view name)
{
    // Drops the first character of the extension text; an empty extension stays empty.
    std::string extension = UpperExtension(name);
    return extension.empty() ? extension : extension.substr(1);
}

}  // namespace

struct PictureIndex::Impl {
    explicit Impl(const std::string& path) : db(path, true)
    {
        sqlite3_busy_timeout(db.Get(), kBusyMilliseconds);
        // Foreign keys are a per-connection setting in SQLite, so each open turns them on; the
        // cascade from folders to pictures needs it.
        db.Execute("PRAGMA foreign_keys=ON");
        // Read before anything is changed, so an index with a newer schema is refused untouched.
        const int version = UserVersion();
        if (version > kSchemaVersion) throw IndexError("the index was made by a newer version");
        // WAL lets readers go on while another connection writes, and with synchronous NORMAL a
        // commit waits less on the disk.
        db.Execute("PRAGMA journal_mode=WAL");
        db.Execute("PRAGMA synchronous=NORMAL");
        // The version is set in the same transaction as the schema, so a failed creation leaves
        // the old version and is tried again on the next open; IF NOT EXISTS and INSERT OR IGNORE
        // make a repeat harmless.
        if (version < kSchemaVersion) {
            Transaction t(db);
            db.Execute(kSchema);
            db.Execute(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
            t.Commit();
        }
    }

    int UserVersion()
    {
        Statement s(db, "PRAGMA user_version");
        // A new database reports 0 and so takes the creation path.
        return s.Step() ? static_cast<int>(s.Int(0)) : 0;
    }

    int64_t Round()
    {
        Statement s(db, "SELECT value FROM state WHERE key='round'");
        // Without a round row the round is taken as 1, the value the schema seeds.
        return s.Step() ? s.Int(0) : 1;
    }

    std::optional<int64_t> FolderId(std::string_view folder)
    {
        Statement s(db, "SELECT id FROM folders WHERE path=?");
        s.Bind(1, folder);
        if (!s.Step()) return std::nullopt;
        return s.Int(0);
    }

    Database db;
};

PictureIndex::PictureIndex(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PictureIndex::~PictureIndex() = default;

std::unique_ptr<PictureIndex> PictureIndex::Open(const std::string& path)
{
    try {
        // A failure other than a damaged or foreign file goes to the caller as an IndexError;
        // those two fall through to the recovery below.
        return std::unique_ptr<PictureIndex>(new PictureIndex(std::make_unique<Impl>(path)));
    } catch (const SqliteError& e) {
        if (!IsNotADatabase(e.Code)) throw IndexError(e.what());
    }
    // Not a database: set aside where a person can still find it, and made anew.
    std::remove((path + ".bad").c_str());
    if (std::rename(path.c_str(), (path + ".bad").c_str()) != 0) throw IndexError("the index cannot be set aside");
    // The journal files named after the old file go with it, so the new database starts without
    // them.
    std::remove((path + "-wal").c_str());
    std::remove((path + "-shm").c_str());
    try {
        // A second failure is reported, not retried.
        return std::unique_ptr<PictureIndex>(new PictureIndex(std::make_unique<Impl>(path)));
    } catch (const SqliteError& e) {
        throw IndexError(e.what());
    }
}

namespace {

// Runs `work`, every SQLite failure turned into an IndexError.
template <typename Work>
auto Guarded(Work&& work) -> decltype(work())
{
    try {
        return work();
    } catch (const SqliteError& e) {
        throw IndexError(e.what());
    }
}

}  // namespace

void PictureIndex::ForEachPicture(
    const std::function<void(std::string_view folder, std::string_view name, bool dealt)>& each)
{
    Guarded([&] {
        // A picture reads as dealt only when its dealt_round equals this round, so after NewRound
        // every picture reads as not dealt.
        const int64_t round = impl_->Round();
        Statement s(impl_->db,
                    "SELECT f.path, p.name, p.dealt_round FROM pictures p JOIN folders f ON p.folder = f.id "
                    "ORDER BY f.ord, p.ord");
        while (s.Step()) each(s.Text(0), s.Text(1), s.Int(2) == round);
    });
}

std::optional<std::string> PictureIndex::LastDealt()
{
    return Guarded([&]() -> std::optional<std::string> {
        Statement s(impl_->db, "SELECT value FROM state WHERE key='last_dealt'");
        // Nothing until RecordDealt has written the key.
        if (!s.Step() || s.IsNull(0)) return std::nullopt;
        return std::string(s.Text(0));
    });
}

FolderChanges PictureIndex::UpdateFolder(const std::string& folder, int64_t order, const std::vector<FileStamp>& files)
{
    return Guarded([&] {
        FolderChanges changes;
        struct Known {
            int64_t Id, Size, Modified, Order;
        };
        // Starts as every stored picture of the folder by name; each one matched by a listed file
        // is erased, so what is left at the end is what vanished from the listing.
        std::unordered_map<std::string, Known> known;
        std::optional<int64_t> id = impl_->FolderId(folder);
        // Taken from any stored row; it stays -1 when the folder has no stored pictures, and then
        // the folder's order is not compared.
        int64_t knownOrder = -1;
        if (id) {
            Statement s(impl_->db,
                        "SELECT p.id, p.name, p.size, p.modified, p.ord, f.ord FROM pictures p "
                        "JOIN folders f ON f.id = p.folder WHERE p.folder=?");
            s.Bind(1, *id);
            while (s.Step()) {
                known.emplace(std::string(s.Text(1)), Known{s.Int(0), s.Int(2), s.Int(3), s.Int(4)});
                knownOrder = s.Int(5);
            }
        }
        // What must be written, worked out before any write: an unchanged folder writes nothing.
        std::vector<size_t> inserted, updated, moved;
        for (size_t i = 0; i < files.size(); ++i) {
            const auto it = known.find(files[i].Name);
            if (it == known.end()) {
                inserted.push_back(i);
                continue;
            }
            // A new size or modification time counts as changed and resets the read metadata;
            // otherwise only a new position counts, e.g. a file stored at ord 3 and listed now at
            // index 1 goes to moved.
            if (it->second.Size != static_cast<int64_t>(files[i].Size) || it->second.Modified != files[i].Modified)
                updated.push_back(i);
            else if (it->second.Order != static_cast<int64_t>(i))
                moved.push_back(i);
            known.erase(it);
        }
        const bool folderMoved = id && knownOrder != -1 && knownOrder != order;
        // Without a folder row the write path runs even for an empty listing, so the folder gets
        // its row.
        if (id && inserted.empty() && updated.empty() && moved.empty() && known.empty() && !folderMoved) return changes;
        // Another show may have written the same folder since it was read:
        // what is there already is kept (and still told as new to this one,
        // whose catalog has not seen it).
        Transaction t(impl_->db);
        if (!id) {
            // OR IGNORE and the lookup after it take the row if another connection added it
            // meanwhile.
            Statement s(impl_->db, "INSERT OR IGNORE INTO folders(path, ord) VALUES(?, ?)");
            s.Bind(1, folder).Bind(2, order).Run();
            id = impl_->FolderId(folder);
            if (!id) throw IndexError("a folder could not be added");
        } else if (folderMoved) {
            Statement(impl_->db, "UPDATE folders SET ord=? WHERE id=?").Bind(1, order).Bind(2, *id).Run();
        }
        Statement insert(impl_->db,
                         "INSERT OR IGNORE INTO pictures(folder, name, ord, size, modified, format) "
                         "VALUES(?, ?, ?, ?, ?, ?)");
        for (size_t i : inserted) {
            // A picture's ord is its index in `files`, so the caller's listing order becomes the
            // show order within the folder.
            insert.Bind(1, *id).Bind(2, files[i].Name).Bind(3, static_cast<int64_t>(i));
            insert.Bind(4, static_cast<int64_t>(files[i].Size))
                .Bind(5, files[i].Modified)
                .Bind(6, FormatOf(files[i].Name));
            insert.Run();
            changes.Added.push_back(files[i].Name);
        }
        Statement update(impl_->db,
                         "UPDATE pictures SET ord=?, size=?, modified=?, width=NULL, height=NULL, "
                         "orientation=NULL, metadata_read=0 WHERE folder=? AND name=?");
        for (size_t i : updated) {
            update.Bind(1, static_cast<int64_t>(i)).Bind(2, static_cast<int64_t>(files[i].Size));
            update.Bind(3, files[i].Modified).Bind(4, *id).Bind(5, files[i].Name).Run();
            changes.Changed.push_back(files[i].Name);
        }
        Statement reorder(impl_->db, "UPDATE pictures SET ord=? WHERE folder=? AND name=?");
        for (size_t i : moved) reorder.Bind(1, static_cast<int64_t>(i)).Bind(2, *id).Bind(3, files[i].Name).Run();
        Statement remove(impl_->db, "DELETE FROM pictures WHERE id=?");
        // The pictures left unmatched are deleted by id and reported as removed.
        for (const auto& [name, gone] : known) {
            remove.Bind(1, gone.Id).Run();
            changes.Removed.push_back(name);
        }
        // All writes for one folder commit together or not at all.
        t.Commit();
        return changes;
    });
}

std::vector<std::string> PictureIndex::KeepOnlyFolders(const std::vector<std::string>& kept)
{
    return Guarded([&] {
        // Folder paths are compared exactly, letter case included.
        const std::unordered_set<std::string> keep(kept.begin(), kept.end());
        std::vector<std::pair<int64_t, std::string>> gone;
        {
            // The read ends with this block, before the transaction starts writing.
            Statement s(impl_->db, "SELECT id, path FROM folders");
            while (s.Step())
                if (!keep.count(std::string(s.Text(1)))) gone.emplace_back(s.Int(0), std::string(s.Text(1)));
        }
        std::vector<std::string> paths;
        // When every folder is kept, no transaction is opened and nothing is written.
        if (gone.empty()) return paths;
        Transaction t(impl_->db);
        Statement names(impl_->db, "SELECT name FROM pictures WHERE folder=?");
        Statement pictures(impl_->db, "DELETE FROM pictures WHERE folder=?");
        Statement folders(impl_->db, "DELETE FROM folders WHERE id=?");
        for (auto& [id, path] : gone) {
            // Each path is the folder text followed by the name, the form SplitPath takes apart
            // again.
            names.Bind(1, id);
            while (names.Step()) paths.push_back(path + std::string(names.Text(0)));
            // Reset lets the same statement be bound and stepped again for the next folder.
            names.Reset();
            // The folder's pictures are deleted first, then its row.
            pictures.Bind(1, id).Run();
            folders.Bind(1, id).Run();
        }
        t.Commit();
        return paths;
    });
}

void PictureIndex::RecordScan(const std::string& summary, int64_t time)
{
    Guarded([&] {
        Transaction t(impl_->db);
        // One statement bound twice: each Run writes one key.
        Statement s(impl_->db, "INSERT OR REPLACE INTO state VALUES(?, ?)");
        s.Bind(1, std::string_view("last_scan")).Bind(2, summary).Run();
        s.Bind(1, std::string_view("last_scan_time")).Bind(2, time).Run();
        t.Commit();
    });
}

void PictureIndex::RecordDealt(std::string_view path, int64_t time)
{
    Guarded([&] {
        // The folder text must equal a stored path; a path the index lacks updates no picture, yet
        // last_dealt is still written.
        const auto [folder, name] = SplitPath(path);
        Transaction t(impl_->db);
        // The current round is read from state inside the same statement that marks the picture
        // dealt.
        Statement s(impl_->db,
                    "UPDATE pictures SET shown_count = shown_count + 1, last_shown=?, "
                    "dealt_round=(SELECT value FROM state WHERE key='round') "
                    "WHERE folder=(SELECT id FROM folders WHERE path=?) AND name=?");
        s.Bind(1, time).Bind(2, folder).Bind(3, name).Run();
        Statement(impl_->db, "INSERT OR REPLACE INTO state VALUES('last_dealt', ?)").Bind(1, path).Run();
        t.Commit();
    });
}

void PictureIndex::NewRound()
{
    // Only the counter moves; stored dealt_round values stay, so pictures dealt earlier no longer
    // match the round.
    Guarded([&] { impl_->db.Execute("UPDATE state SET value = value + 1 WHERE key='round'"); });
}

IndexSummary PictureIndex::Summary()
{
    return Guarded([&] {
        IndexSummary summary;
        summary.Round = impl_->Round();
        Statement counts(impl_->db,
                         "SELECT (SELECT count(*) FROM pictures), (SELECT count(*) FROM folders), "
                         "(SELECT count(*) FROM pictures WHERE dealt_round=?)");
        counts.Bind(1, summary.Round);
        if (counts.Step()) {
            summary.Pictures = counts.Int(0);
            summary.Folders = counts.Int(1);
            summary.DealtThisRound = counts.Int(2);
        }
        Statement state(impl_->db, "SELECT key, value FROM state WHERE key IN ('last_scan', 'last_scan_time')");
        while (state.Step()) {
            // Only the two keys are selected, so any row that is not last_scan is last_scan_time.
            if (state.Text(0) == "last_scan")
                summary.LastScan = std::string(state.Text(1));
            else
                summary.LastScanTime = state.Int(1);
        }
        return summary;
    });
}

std::vector<std::string> PictureIndex::NotYetDealt(size_t count)
{
    return Guarded([&] {
        std::vector<std::string> paths;
        // The first `count` pictures in show order whose dealt_round differs from the current
        // round; a count of 0 gives none.
        Statement s(impl_->db,
                    "SELECT f.path || p.name FROM pictures p JOIN folders f ON f.id = p.folder "
                    "WHERE p.dealt_round <> (SELECT value FROM state WHERE key='round') "
                    "ORDER BY f.ord, p.ord LIMIT ?");
        s.Bind(1, static_cast<int64_t>(count));
        while (s.Step()) paths.emplace_back(s.Text(0));
        return paths;
    });
}

namespace {

// The taken time as the index keeps it: "YYYY-MM-DD HH:MM:SS", which sorts
// as time does and reads back through ParseTakenTime.
std::string TakenText(const TakenTime& t)
{
    char text[32];
    // The widths are minimums; fields in their usual ranges make 19 characters, well inside the
    // buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                  t.Second);
    return text;
}

}  // namespace

bool PictureIndex::RecordMetadata(std::string_view path, const PictureMetadata& metadata)
{
    return Guarded([&] {
        const auto [folder, name] = SplitPath(path);
        Statement s(impl_->db,
                    "UPDATE pictures SET taken=?, title=?, description=?, camera=?, latitude=?, longitude=?, "
                    "metadata_read=1 WHERE folder=(SELECT id FROM folders WHERE path=?) AND name=?");
        // A missing taken time is stored as NULL and read back as none.
        if (metadata.Taken)
            s.Bind(1, TakenText(*metadata.Taken));
        else
            s.BindNull(1);
        s.Bind(2, metadata.Title).Bind(3, metadata.Description).Bind(4, metadata.Camera);
        // Both coordinates are written, or neither.
        if (metadata.Location)
            s.BindReal(5, metadata.Location->Latitude).BindReal(6, metadata.Location->Longitude);
        else
            s.BindNull(5).BindNull(6);
        s.Bind(7, folder).Bind(8, name).Run();
        // Changes counts the rows this UPDATE touched: 0, and so false, when no picture has the
        // path.
        return impl_->db.Changes() > 0;
    });
}

std::optional<PictureMetadata> PictureIndex::StoredMetadata(std::string_view path)
{
    return Guarded([&]() -> std::optional<PictureMetadata> {
        const auto [folder, name] = SplitPath(path);
        Statement s(impl_->db,
                    "SELECT taken, title, description, camera, latitude, longitude FROM pictures "
                    "WHERE folder=(SELECT id FROM folders WHERE path=?) AND name=? AND metadata_read=1");
        s.Bind(1, folder).Bind(2, name);
        // Nothing for a path the index lacks, or one whose metadata was never read or was cleared
        // by a changed file.
        if (!s.Step()) return std::nullopt;
        PictureMetadata metadata;
        if (!s.IsNull(0)) metadata.Taken = ParseTakenTime(s.Text(0));
        metadata.Title = std::string(s.Text(1));
        metadata.Description = std::string(s.Text(2));
        metadata.Camera = std::string(s.Text(3));
        // A location comes back only when both coordinates are stored.
        if (!s.IsNull(4) && !s.IsNull(5)) metadata.Location = GeoPoint{s.Real(4), s.Real(5)};
        return metadata;
    });
}

std::string IndexFileName(std::string_view settingsPath, bool ignoreCase)
{
    // FNV-1a over the whole settings path, bytes lowercased when case is ignored, so settings
    // files of one name in different folders get different index files.
    uint64_t hash = 14695981039346656037ull;
    for (char c : settingsPath) hash = (hash ^ static_cast<uint8_t>(ignoreCase ? LowerAscii(c) : c)) * 1099511628211ull;
    const auto [folder, file] = SplitPath(settingsPath);
    (void)folder;
    // Windows file names ignore letter case: one saver, one name.
    std::string base(WithoutExtension(file));
    if (ignoreCase) base = LowerAscii(base);
    // A path with no file part, or a base that comes out empty, uses "saver".
    if (base.empty()) base = "saver";
    char hex[17];
    // Sixteen zero-padded hex digits of the 64-bit hash plus the terminating 0 byte fill the
    // buffer exactly.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    // A base of "photos" gives "photos-", sixteen hex digits and ".db".
    return base + "-" + hex + ".db";
}

}  // namespace imagesaver
