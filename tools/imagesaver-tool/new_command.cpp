// Makes a saver folder: the Windows saver under the saver's name, its MP3
// decoder library, the settings file, and the pictures and music copied in
// beside them and named relative to the folder, so the folder works wherever
// it is copied, on Windows and with the Linux program.
#include "new_command.h"

#include <optional>

#include "base/files/paths.h"
#include "new_options.h"
#include "platform/null/null_back_end.h"
#include "saver_folder.h"
#include "saver_media.h"
#include "saver_source.h"
#include "settings/locations.h"
#include "settings/media_lists.h"
#include "settings_file_text.h"
#include "windows_names.h"

namespace imagesaver::tool {

namespace {

// The folders the saver is looked for in: the tool's own, then (on a build
// host) the build's dist/win64.
std::vector<std::string> SaverFolders(const BackEnd& host)
{
    // The tool's own folder is listed first, ahead of the build folder.
    std::vector<std::string> folders{std::string(FolderPart(host.ExecutablePath(), host.Files->Style()))};
#ifdef IMAGESAVER_BUILD_DIST
    folders.push_back(WithTrailingSeparator(IMAGESAVER_BUILD_DIST, host.Files->Style()));
#endif
    return folders;
}

// Joins the paths with commas for messages; an empty list gives empty text.
std::string Listing(const std::vector<std::string>& paths)
{
    std::string text;
    for (const std::string& path : paths) text += (text.empty() ? "" : ", ") + path;
    return text;
}

// Carries one new command from its checks to the finished folder. Make runs the steps in order,
// and each step fills members that later steps read: saver_ from FindSaver, pictures_ and music_
// from Gather. Files then turns them into the list MakeFolder writes. Reasons nothing was made go
// to err_, everything else to out_.
class SaverMaker {
public:
    SaverMaker(const NewSaverOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err), host_(null::NullBackEnd()), fs_(*host_.Files)
    {
    }

    int Make()
    {
        // The name is checked as a Windows file name with .scr added, before anything on disk is
        // looked at.
        if (const std::string problem = WindowsNameProblem(options_.Name, ".scr"); !problem.empty())
            return Refuse("the name \"" + options_.Name + "\" " + problem);
        if (options_.Link && options_.Record.ImageEncrypt)
            return Refuse("--encrypt stores encrypted copies, and --link copies nothing: use one of them");
        // target_ is the full DIR/NAME; the existence test uses the host's form of that path.
        target_ = WithTrailingSeparator(host_.FullPath(options_.OutDir), fs_.Style()) + options_.Name;
        if (SomethingAt(fs_.HostPath(target_)) && !options_.Force)
            return Refuse(target_ + " already exists; --force replaces it");
        // FindSaver and Gather print their own refusals, so only 1 is returned here.
        if (!FindSaver()) return 1;
        if (!Gather()) return 1;
        try {
            // MakeFolder gets Force so it may replace an existing folder; a FolderError becomes a
            // refusal with exit 1.
            MakeFolder(fs_.HostPath(target_), Files(), options_.Force, FolderSeparator(fs_.Style()), *host_.Store);
        } catch (const FolderError& e) {
            return Refuse(e.what());
        }
        Summary();
        return 0;
    }

private:
    // Always returns 1, so callers can write return Refuse(...).
    int Refuse(const std::string& why)
    {
        err_ << "imagesaver-tool new: " << why << "\nnothing made\n";
        return 1;
    }

    bool FindSaver()
    {
        // An empty --saver passes an empty path and leaves the search to the folders from
        // SaverFolders. LookedAt records the places tried, for the messages below.
        saver_ = FindWindowsSaver(options_.SaverPath.empty() ? "" : host_.FullPath(options_.SaverPath),
                                  SaverFolders(host_), fs_);
        if (!saver_.Scr.empty()) {
            // A saver found without the decoder library is still used, with a note.
            if (saver_.Library.empty())
                notes_.push_back(std::string("no ") + kDecoderFileName + " beside " + saver_.Scr +
                                 ": on Windows the saver will play no MP3 music");
            return true;
        }
#ifdef _WIN32
        // Without a Windows saver, only a non-Windows host with no --saver given may go on to a
        // Linux-only folder. A --saver that finds nothing is refused on every host.
        const bool linuxOnlyAllowed = false;
#else
        const bool linuxOnlyAllowed = options_.SaverPath.empty();
#endif
        if (!linuxOnlyAllowed) {
            Refuse(std::string("no Windows saver at ") + Listing(saver_.LookedAt) + "; --saver names " +
                   kSaverFileName);
            return false;
        }
        notes_.push_back(std::string("no Windows saver (") + kSaverFileName + ") at " + Listing(saver_.LookedAt) +
                         ": the folder is for Linux only, with no " + options_.Name +
                         ".scr; --saver PATH adds the Windows saver");
        return true;
    }

    std::vector<std::string> FullPaths(const std::vector<std::string>& paths) const
    {
        std::vector<std::string> full;
        for (const std::string& path : paths) full.push_back(host_.FullPath(path));
        return full;
    }

    bool Gather()
    {
        // Paths are made full before gathering; Check asks for each picture to be decoded while
        // gathering.
        pictures_ = GatherPictures(FullPaths(options_.Pictures), fs_, options_.Check);
        music_ = GatherMusic(FullPaths(options_.Music), fs_);
        for (const std::string& line : pictures_.LeftOut) out_ << "left out  " << line << '\n';
        for (const std::string& line : music_.LeftOut) out_ << "left out  " << line << '\n';
        for (const std::string& line : WindowsOnlyMusic(music_)) notes_.push_back(line);
        // Left-out media are only listed. Only an empty picture list stops the command; having no
        // music is allowed.
        if (pictures_.Files.empty()) {
            Refuse("none of the pictures can be shown");
            return false;
        }
        // Only --link together with --force can lose originals, so only then are the links checked
        // against the target.
        if (options_.Link && options_.Force) return !LinksIntoTarget();
        return true;
    }

    // With --link and --force, originals inside the folder being replaced would be lost with it.
    bool LinksIntoTarget()
    {
        // Both sides go through FolderIdentity, and the target gets a trailing separator. So the
        // prefix test matches files under DIR/NAME but not a sibling such as DIR/NAME2.
        const std::string inside = FolderIdentity(target_ + FolderSeparator(fs_.Style()), fs_.Style());
        for (const GatheredMedia* media : {&pictures_, &music_}) {
            for (const MediaFile& file : media->Files) {
                if (FolderIdentity(FolderPart(file.Source, fs_.Style()), fs_.Style()).starts_with(inside)) {
                    Refuse("--link names " + file.Source + ", inside " + target_ +
                           ", which --force would replace: the picture would be lost");
                    return true;
                }
            }
        }
        return false;
    }

    // The entries of one section: the originals with --link, else the copies in `folder`.
    std::vector<std::string> Entries(const GatheredMedia& media, const std::string& folder) const
    {
        std::vector<std::string> entries;
        for (const MediaFile& file : media.Files)
            entries.push_back(options_.Link ? file.Source : folder + "\\" + file.Name);
        return entries;
    }

    void AddCopies(std::vector<FolderFile>& files, const GatheredMedia& media, const std::string& folder,
                   bool inverted) const
    {
        // With --link nothing is copied; the settings name the originals instead.
        if (options_.Link) return;
        for (const MediaFile& file : media.Files)
            files.push_back({folder + "/" + file.Name, fs_.HostPath(file.Source), {}, inverted});
    }

    std::vector<FolderFile> Files() const
    {
        std::vector<FolderFile> files;
        // The saver file is renamed to NAME.scr; the decoder and places files keep their fixed
        // names, and each is added only when it was found.
        if (!saver_.Scr.empty()) files.push_back({options_.Name + ".scr", fs_.HostPath(saver_.Scr), {}, false});
        if (!saver_.Library.empty()) files.push_back({kDecoderFileName, fs_.HostPath(saver_.Library), {}, false});
        if (!saver_.Places.empty()) files.push_back({kPlacesFileName, fs_.HostPath(saver_.Places), {}, false});
        const std::string text =
            SettingsFileText(options_.Record, Entries(pictures_, "Pictures"), Entries(music_, "Music"));
        // The settings file has no source path: its bytes are built here from the record and the
        // two entry lists.
        files.push_back({options_.Name + kSettingsExtension, {}, SettingsFileBytes(text), false});
        AddCopies(files, pictures_, "Pictures", options_.Record.ImageEncrypt);
        AddCopies(files, music_, "Music", false);
        return files;
    }

    void Summary()
    {
        out_ << "made      " << target_ << '\n';
        if (!saver_.Scr.empty()) out_ << "          " << options_.Name << ".scr (from " << saver_.Scr << ")\n";
        if (!saver_.Library.empty()) out_ << "          " << kDecoderFileName << '\n';
        if (!saver_.Places.empty()) out_ << "          " << kPlacesFileName << '\n';
        out_ << "          " << options_.Name << kSettingsExtension << '\n';
        // The word encrypted is shown only without --link; Make refuses the two together anyway.
        const char* how = options_.Link ? " linked" : options_.Record.ImageEncrypt ? " encrypted" : "";
        out_ << "          " << pictures_.Files.size() << how << " picture" << (pictures_.Files.size() == 1 ? "" : "s")
             << (options_.Link ? "" : " in Pictures") << '\n';
        if (!music_.Files.empty())
            out_ << "          " << music_.Files.size() << (options_.Link ? " linked" : "") << " music file"
                 << (music_.Files.size() == 1 ? "" : "s") << (options_.Link ? "" : " in Music") << '\n';
        for (const std::string& note : notes_) out_ << "note      " << note << '\n';
        const char sep = FolderSeparator(fs_.Style());
        // The suggested command depends on the host's path style: on Windows, run the .scr with
        // /s; elsewhere, pass the settings file to imagesaver show.
        if (fs_.Style() == PathStyle::Windows)
            out_ << "try it    \"" << target_ << sep << options_.Name << ".scr\" /s\n";
        else
            out_ << "try it    imagesaver show \"" << target_ << sep << options_.Name << kSettingsExtension << "\"\n";
    }

    // options_ is held by reference, so the options must outlive the maker; NewCommand keeps them
    // alive for the whole call.
    const NewSaverOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    const BackEnd& host_;
    const FileSystem& fs_;
    std::string target_;  // DIR/NAME, full
    WindowsSaver saver_;
    GatheredMedia pictures_, music_;
    std::vector<std::string> notes_;
};

}  // namespace

int NewCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string error;
    const std::optional<NewSaverOptions> options = ParseNewOptions(args, error);
    if (!options) {
        // A parse error is printed together with the new usage; the 2 returned tells main the
        // arguments were malformed.
        err << "imagesaver-tool new: " << error << "\nusage:\n" << kNewUsage;
        return 2;
    }
    return SaverMaker(*options, out, err).Make();
}

}  // namespace imagesaver::tool
