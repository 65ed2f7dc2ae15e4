/*
 * Prints a saver's picture index as the show keeps it. LibraryCommand first loads the saver's
 * settings through the startup loader with the null back end. From the cache folder and the
 * settings file it works out where the index lives, then opens the index and prints its summary.
 * When the settings shuffle, the next pictures come from the index itself; otherwise NextInOrder
 * works them out from the last picture dealt.
 */
#include "library_command.h"

#include <ctime>

#include "library/picture_index.h"
#include "platform/null/null_back_end.h"
#include "slideshow/show_library.h"
#include "startup/load_settings.h"

namespace imagesaver::tool {

namespace {

constexpr size_t kNextShown = 5;

// Zero or negative seconds mean no time is recorded and print as never; any other value is
// formatted in local time.
std::string When(int64_t seconds)
{
    if (seconds <= 0) return "never";
    const std::time_t t = static_cast<std::time_t>(seconds);
    char text[64];
    std::tm parts{};
#ifdef _WIN32
    localtime_s(&parts, &t);
#else
    localtime_r(&t, &parts);
#endif
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// The pictures after the one dealt last, in the index's order, round the end.
std::vector<std::string> NextInOrder(PictureIndex& index, const std::optional<std::string>& last, size_t count)
{
    std::vector<std::string> all;
    index.ForEachPicture([&](std::string_view folder, std::string_view name, bool) {
        all.push_back(std::string(folder) + std::string(name));
    });
    // start ends one past the last match of *last. When last is absent or not found, start stays 0
    // and the list begins at the first picture.
    size_t start = 0;
    for (size_t i = 0; last && i < all.size(); ++i)
        if (all[i] == *last) start = i + 1;
    std::vector<std::string> next;
    // The modulo wraps round the end: with 10 pictures and the last at index 8, the next five are
    // 9, 0, 1, 2 and 3. With fewer pictures than count, each picture appears once.
    for (size_t i = 0; i < all.size() && next.size() < count; ++i) next.push_back(all[(start + i) % all.size()]);
    return next;
}

}  // namespace

int LibraryCommand(const std::vector<std::string>& args, std::ostream& out)
{
    if (args.size() != 1) return 2;
    const BackEnd& host = null::NullBackEnd();
    StartupEnvironment env{host.FullPath(args[0]), *host.Files, *host.InstallDir, host.ClockSeed()};
    env.DeferPictureFolders = true;
    if (host.Files->FolderExists(args[0])) env.FolderOnly = host.FullPath(args[0]);
    SaverLocations locations;
    SaverSettings record;
    LoadSaverSettings(env, locations, record);
    const std::string indexPath = IndexPathFor(host.CacheFolder ? host.CacheFolder() : std::string(),
                                               locations.SettingsFile, host.Files->Style());
    out << "saver:    " << locations.SettingsFile << "\n";
    out << "index:    " << (indexPath.empty() ? "none (no cache folder)" : indexPath) << "\n";
    // Returns 1 when there is no cache folder or the index file does not exist yet; the saver and
    // index lines above are still printed.
    if (indexPath.empty() || !host.Files->FileExists(indexPath)) {
        out << "no index yet: the saver makes it when it first shows its pictures\n";
        return 1;
    }
    const std::unique_ptr<PictureIndex> index = PictureIndex::Open(indexPath);
    const IndexSummary summary = index->Summary();
    out << "pictures: " << summary.Pictures << " in " << summary.Folders << " folders\n";
    out << "scanned:  " << When(summary.LastScanTime) << (summary.LastScan.empty() ? "" : ": ") << summary.LastScan
        << "\n";
    out << "round:    " << summary.Round << ", " << summary.DealtThisRound << " of " << summary.Pictures
        << " shown so far\n";
    const std::optional<std::string> last = index->LastDealt();
    out << "last:     " << last.value_or("none") << "\n";
    // The settings' RandomImage decides which listing follows, so the same index prints
    // differently for a shuffled and an ordered saver.
    if (record.RandomImage) {
        out << "next:     shuffled; not yet shown this round, among them:\n";
        for (const std::string& path : index->NotYetDealt(kNextShown)) out << "  " << path << "\n";
    } else {
        out << "next:     in order:\n";
        for (const std::string& path : NextInOrder(*index, last, kNextShown)) out << "  " << path << "\n";
    }
    return 0;
}

}  // namespace imagesaver::tool
