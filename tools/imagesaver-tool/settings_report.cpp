/*
 * Writes a plain-text, INI-style report of a loaded saver to a stream: its locations, its
 * settings, its transition styles, then one section per media list. WriteSettingsReport calls
 * these writers in that order. For each media section, MediaReporter walks the entry reports
 * alongside the resolved list, slicing off the items each entry appended, and prints one aligned
 * line per entry through Line. Pictures are checked as they are printed, and the reporter keeps
 * running counts of checked and usable pictures across all sections, which feed the closing
 * summary and the return value.
 */
#include "settings_report.h"

#include <algorithm>

#include "picture_check.h"
#include "base/files/paths.h"
#include "settings/setting_table.h"
#include "transitions/style_count.h"
#include "transitions/names.h"

namespace imagesaver::tool {

namespace {

// "1-118,123-127": runs of consecutive styles.
std::string StyleRanges(const std::vector<int>& styles)
{
    // Empty input gives an empty string.
    std::string out;
    // A run is only found between neighbouring values, so out-of-order or repeated styles each
    // start a new run; for {1,2,3,5}, i=0 runs j to 2 and writes "1-3", then i=3 writes ",5",
    // giving "1-3,5".
    for (size_t i = 0; i < styles.size();) {
        size_t j = i;
        while (j + 1 < styles.size() && styles[j + 1] == styles[j] + 1) ++j;
        if (!out.empty()) out += ',';
        out += std::to_string(styles[i]);
        if (j > i) out += '-' + std::to_string(styles[j]);
        i = j + 1;
    }
    return out;
}

void WriteLocations(std::ostream& out, const LoadedSaver& saver)
{
    const SaverLocations& loc = saver.Locations;
    // When no settings file was found, the SettingsFile line notes that every value shown is a
    // default.
    out << "[Locations]\n"
        << "SaverDir=" << loc.SaverDir << '\n'
        << "SettingsName=" << loc.SettingsName << '\n'
        << "SettingsFile=" << loc.SettingsFile << (saver.SettingsFileFound ? "" : "  (missing: all defaults)") << '\n'
        << "InstallDir=" << loc.InstallDir << '\n'
        << "TempImageBase=" << loc.TempImageBase << '\n';
}

void WriteSettings(std::ostream& out, const SaverSettings& record)
{
    out << "\n[Settings]\n";
    // Unused fields are held back during the write-order walk so they print as their own group
    // after the never-written ones.
    std::vector<const SettingField*> unused;
    for (const SettingField* field : FieldsInWriteOrder()) {
        if (field->Unused)
            unused.push_back(field);
        else
            out << field->Key << '=' << SettingText(record, *field) << '\n';
    }
    out << "; never written\n";
    // The never-written group is taken from the full table by WriteOrder == 0, not from
    // FieldsInWriteOrder().
    for (const SettingField& field : SettingFields())
        if (field.WriteOrder == 0) out << field.Key << '=' << SettingText(record, field) << '\n';
    out << "; kept in the file for the saver-building tool, unused by this program\n";
    for (const SettingField* field : unused) out << field->Key << '=' << SettingText(record, *field) << '\n';
}

void WriteTransitions(std::ostream& out, const TransitionSet& set)
{
    std::vector<int> off;
    // Styles are scanned from 1 up to kStyleCount - 1; style 0 is never listed as switched off.
    for (int style = 1; style < kStyleCount; ++style)
        if (!set.Contains(style)) off.push_back(style);
    out << "\n[Transitions]\n"
        << "Enabled=" << StyleRanges(set.Styles()) << '\n'
        << "Count=" << set.Count() << '\n'
        << "; switched off: " << off.size() << '\n';
    // Comparing against the standard set marks each switched-off style that is also off by
    // default.
    const TransitionSet standard = TransitionSet::Standard();
    for (int style : off)
        out << style << ' ' << TransitionStyleName(style) << (standard.Contains(style) ? "" : " (off by default)")
            << '\n';
}

// One line: a word for the fate, the entry, and what became of it.
void Line(std::ostream& out, std::string_view indent, std::string_view fate, std::string_view entry,
          std::string_view detail)
{
    // Pads the fate word to a column of 9 characters, with at least one space: "ok" gets 7 spaces,
    // "missing" gets 2, and a word of 9 or more gets 1.
    out << indent << fate << std::string(fate.size() < 9 ? 9 - fate.size() : 1, ' ') << entry;
    // An empty detail leaves off the colon as well.
    if (!detail.empty()) out << ": " << detail;
    out << '\n';
}

// Prints each media entry's fate and checks every picture that reaches the list, counting checked
// and usable pictures over all sections given to it.
class MediaReporter {
public:
    // The stream and file system are held by reference, so both must outlive the reporter.
    MediaReporter(std::ostream& out, const DriveMappedFileSystem& fs, bool decodeWhole, bool encrypted)
        : out_(out), fs_(fs), decodeWhole_(decodeWhole), encrypted_(encrypted)
    {
    }

    void Section(const MediaSection& section, const MediaList& list, const std::vector<MediaEntryReport>& entries)
    {
        // Only sections that expand folders into pictures get picture checks; other sections are
        // listed as addresses.
        const bool pictures = section.Expansion == FolderExpansion::Pictures;
        out_ << "\n[" << section.Section << "] " << entries.size() << (entries.size() == 1 ? " entry" : " entries")
             << ", " << list.size() << " in the list\n";
        // Each entry's Added count claims the next slice of the list; the span is not
        // bounds-checked, so the Added counts must sum to no more than list.size().
        size_t next = 0;  // the entries append to the list in order
        for (const MediaEntryReport& entry : entries) {
            const std::span<const std::string> added(list.data() + next, entry.Added);
            next += entry.Added;
            Entry(entry, added, pictures);
        }
    }

    // Both counts accumulate across every Section call, and usable never exceeds checked.
    int Usable() const { return usable_; }
    int Checked() const { return checked_; }

private:
    // "C:\a.jpg", or "Z:\a.jpg -> /nas/a.jpg" where a drive is mapped or the file was found elsewhere.
    std::string Shown(const std::string& key, const std::string& resolved) const
    {
        const char drive = DriveMappedFileSystem::DriveLetter(resolved);
        // The bare key is shown only when resolving left it unchanged and it is not on a mapped
        // drive; otherwise the host path is appended, as in "Z:\a.jpg -> /nas/a.jpg".
        if (resolved == key && !(drive && fs_.IsMapped(drive))) return key;
        return key + " -> " + fs_.HostPath(resolved);
    }

    // "drive Z: is not mapped (add --drive Z=FOLDER)" for a Windows drive read here; empty otherwise.
    std::string Unmapped(const std::string& path) const
    {
        const char drive = DriveMappedFileSystem::DriveLetter(path);
        // The hint applies only on a Posix-style file system, to a path with a drive letter that
        // has no mapping.
        if (fs_.Style() != PathStyle::Posix || !drive || fs_.IsMapped(drive)) return "";
        return std::string("drive ") + drive + ": is not mapped (add --drive " + drive + "=FOLDER)";
    }

    std::string WhyNotFound(const MediaEntryReport& entry) const
    {
        // Reasons are tried in order: empty entry, an existing folder named as a file, then an
        // unmapped drive or a plain missing file.
        if (entry.Resolved.empty()) return "an empty entry";
        if (fs_.FolderExists(entry.Resolved)) return "a folder: end the entry with a separator to take its pictures";
        const std::string unmapped = Unmapped(entry.Resolved);
        const std::string elsewhere = "no file named " + std::string(FileNamePart(entry.Resolved, fs_.Style())) +
                                      " beside the saver or among the samples";
        // For example, an unmapped Z: gives "drive Z: is not mapped (add --drive Z=FOLDER), and no
        // file named a.jpg beside the saver or among the samples".
        return unmapped.empty() ? "no such file, and " + elsewhere : unmapped + ", and " + elsewhere;
    }

    void Entry(const MediaEntryReport& entry, std::span<const std::string> added, bool pictures)
    {
        // Every fate but Listed prints its line and returns here; only Listed entries fall through
        // to the checks below.
        switch (entry.Fate) {
            case EntryFate::SwitchedOff:
                return Line(out_, "  ", "off", entry.Key, "switched off (value 0)");
            case EntryFate::NotFound:
                return Line(out_, "  ", "missing", entry.Key, WhyNotFound(entry));
            case EntryFate::FolderMissing: {
                const std::string unmapped = Unmapped(entry.Resolved);
                return Line(out_, "  ", "missing", Shown(entry.Key, entry.Resolved),
                            unmapped.empty() ? "no such folder" : unmapped);
            }
            case EntryFate::FolderExpanded:
                return Folder(entry, added, pictures);
            case EntryFate::FolderRepeated:
                return Line(out_, "  ", "repeat", Shown(entry.Key, entry.Resolved),
                            "a folder an earlier entry already took");
            case EntryFate::NetworkSkipped:
                return Line(out_, "  ", "skipped", entry.Key,
                            "a network path, not used or looked at unless AllowNetworkPaths=1 in [Set]");
            case EntryFate::ListFull:
                return Line(out_, "  ", "full", Shown(entry.Key, entry.Resolved),
                            "the list holds " + std::to_string(kMediaListLimit) + " entries, its most; " +
                                std::to_string(entry.Added) + " added from this entry");
            case EntryFate::Listed:
                break;
        }
        // Anything containing "://" is treated as an address and never opened; in a picture
        // section the line says the show does not take it.
        if (entry.Resolved.find("://") != std::string::npos)
            return Line(out_, "  ", "address", entry.Key, pictures ? "an address: the show takes only files" : "");
        // Non-picture sections list resolved entries as ok without opening them.
        if (!pictures) return Line(out_, "  ", "ok", Shown(entry.Key, entry.Resolved), "");
        // The shown text may carry the host path, while the check itself goes through the resolved
        // path.
        Picture("  ", Shown(entry.Key, entry.Resolved), entry.Resolved);
    }

    void Folder(const MediaEntryReport& entry, std::span<const std::string> added, bool pictures)
    {
        std::string detail = std::to_string(added.size()) + (pictures ? " pictures" : " addresses");
        // Passed-over files are only looked for in picture sections.
        const std::vector<std::string> passed = pictures ? PassedOver(entry.Resolved) : std::vector<std::string>{};
        if (!passed.empty()) {
            detail += "; passed over " + std::to_string(passed.size()) + " other file" +
                      (passed.size() == 1 ? "" : "s") + " (the show takes only " + PatternText() + "):";
            // At most five skipped names are listed, followed by "..." when there are more.
            for (size_t i = 0; i < passed.size() && i < 5; ++i) detail += ' ' + passed[i];
            if (passed.size() > 5) detail += " ...";
        }
        // A folder that added nothing is marked "empty" instead of "folder".
        Line(out_, "  ", added.empty() ? "empty" : "folder", Shown(entry.Key, entry.Resolved), detail);
        // The folder's items follow its own line, indented one level further.
        for (const std::string& item : added) {
            if (pictures)
                Picture("    ", item, item);
            else
                Line(out_, "    ", "ok", item, "");
        }
    }

    void Picture(std::string_view indent, const std::string& shown, const std::string& path)
    {
        // Each call counts once, so a picture that appears in several entries is checked and
        // counted each time.
        const PictureVerdict verdict = CheckPicture(fs_.HostPath(path), decodeWhole_, encrypted_);
        ++checked_;
        if (verdict.Usable) ++usable_;
        Line(out_, indent, verdict.Usable ? "ok" : "bad", shown, verdict.Text);
    }

    // The files of a picture folder that its expansion does not take.
    std::vector<std::string> PassedOver(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const DirEntry& e : fs_.FindEntries(folder, "*")) {
            // Folders and the "." and ".." entries are skipped; a file goes on the list only when
            // it matches none of the picture patterns.
            if (e.IsFolder || e.Name == "." || e.Name == "..") continue;
            const auto& patterns = PictureFolderPatterns();
            if (std::none_of(patterns.begin(), patterns.end(),
                             [&](std::string_view p) { return WildcardMatch(e.Name, p); }))
                names.push_back(e.Name);
        }
        return names;
    }

    static std::string PatternText()
    {
        std::string text;
        for (std::string_view p : PictureFolderPatterns())
            text += (text.empty() ? "" : ", ") + std::string(p.substr(1));
        return text;
    }

    std::ostream& out_;
    const DriveMappedFileSystem& fs_;
    bool decodeWhole_;
    bool encrypted_;  // the pictures are stored with every byte inverted (ImageEncrypt)
    int usable_ = 0, checked_ = 0;
};

}  // namespace

// The sections are written in the order the report reads: locations, settings, transitions, then
// media and the summary.
int WriteSettingsReport(std::ostream& out, const LoadedSaver& saver, const DriveMappedFileSystem& fs, bool decodeWhole)
{
    WriteLocations(out, saver);
    WriteSettings(out, saver.Record);
    WriteTransitions(out, saver.Record.TransitionSet);
    MediaReporter media(out, fs, decodeWhole, saver.Record.ImageEncrypt);
    // The loop stops at the shorter of the section table and saver.Media, so any unmatched
    // sections or report lists are left out.
    for (size_t i = 0; i < MediaSections().size() && i < saver.Media.size(); ++i) {
        const MediaSection& section = MediaSections()[i];
        // The pointer to member picks out this section's list from the settings record.
        media.Section(section, saver.Record.*section.List, saver.Media[i]);
    }
    out << "\n; " << media.Usable() << " of " << media.Checked() << " pictures "
        << (decodeWhole ? "decode" : "have a readable header") << '\n';
    // This also prints when no pictures were checked at all.
    if (media.Usable() == 0) out << "; the show would have nothing to show\n";
    // The return value is the number of usable pictures across all sections.
    return media.Usable();
}

}  // namespace imagesaver::tool
