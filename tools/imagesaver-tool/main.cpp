// imagesaver-tool: diagnostics for saver authors and handles for tests.
//
//   imagesaver-tool settings SAVER [--drive X=FOLDER]... [--check]
//   imagesaver-tool library SAVER
//   imagesaver-tool render OLD NEW --style S --progress P [--step K] -o OUT
//   imagesaver-tool sheet OLD NEW --progress P [--step K] -o OUT
//   imagesaver-tool caption PICTURE [--template T] [--settings NAME.002]
//   imagesaver-tool compose PICTURE --size WxH [--caption TEXT] ... -o OUT
//   imagesaver-tool new NAME -o DIR --pictures PATH... [options]
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "dialog/artwork.h"
#include "image_files.h"
#include "library_command.h"
#include "caption_command.h"
#include "compose_command.h"
#include "frame_commands.h"
#include "new_command.h"
#include "new_options.h"
#include "settings_command.h"
#include "transitions/style_count.h"
#include "utf8_arguments.h"

namespace {

// Prints every command's usage to stderr, with the new command's text taken from kNewUsage. It
// returns 2, the exit code for malformed arguments, which main hands back as is.
int Usage()
{
    std::cerr << "usage:\n"
                 "  imagesaver-tool settings SAVER [--drive X=FOLDER]... [--check]\n"
                 "      what the saver at path SAVER would load (it need not exist; its folder and name count)\n"
                 "      and what became of each media entry; --drive reads paths on Windows drive X from\n"
                 "      FOLDER; --check decodes every picture. Exits 1 when there would be nothing to show.\n"
                 "  imagesaver-tool library SAVER\n"
                 "      the saver's picture index (SAVER a saver, its settings file or a folder): its\n"
                 "      pictures and folders, the last refresh, this round's shown count and what comes next\n"
                 "  imagesaver-tool render OLD NEW --style S --progress P [--step K] -o OUT\n"
                 "      one transition frame; OLD and NEW are .bmp or .png, OUT .png or .bmp\n"
                 "  imagesaver-tool sheet OLD NEW --progress P [--step K] -o OUT\n"
                 "      every style at one Progress on a labelled contact sheet\n"
                 "  imagesaver-tool caption PICTURE [--template T] [--settings NAME.002]\n"
                 "      the caption the show draws over PICTURE, one line per caption line: the template T\n"
                 "      (fields such as {date}, {place}, {title}, {camera}; see README), else the settings'\n"
                 "  imagesaver-tool compose PICTURE --size WxH [--caption TEXT] [--position 1..5] [--font-size S]\n"
                 "                          [--preview] [--previous PICTURE] -o OUT\n"
                 "      a picture file loaded and composed for a control of WxH, as the show does\n"
                 "  imagesaver-tool dialog-art OUT\n"
                 "      the settings dialog's artwork, .png or .bmp\n"
              << imagesaver::tool::kNewUsage;
    return 2;
}

// OLD NEW followed by options; nullopt when something is missing or malformed.
std::optional<imagesaver::tool::FrameOptions> ParseFrameOptions(const std::vector<std::string>& args, bool needStyle)
{
    imagesaver::tool::FrameOptions options;
    if (args.size() < 2) return std::nullopt;
    options.OldPath = args[0];
    options.NewPath = args[1];
    bool haveStyle = false, haveProgress = false;
    // After OLD and NEW the options come in name/value pairs, so a trailing name without a value
    // fails. Every value is parsed as a number up front, even for -o, whose value is then taken as
    // text.
    for (size_t i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return std::nullopt;
        const std::string& name = args[i];
        const std::string& value = args[i + 1];
        auto number = imagesaver::ParseInt32(value);
        if (name == "-o") {
            options.OutPath = value;
        } else if (name == "--style" && number && *number >= 0 && *number <= imagesaver::kLastStyle) {
            options.Style = *number;
            haveStyle = true;
        } else if (name == "--progress" && number && *number >= 0 && *number <= 100) {
            options.Progress = *number;
            haveProgress = true;
        } else if (name == "--step" && number && *number >= 1 && *number <= 100) {
            options.Step = *number;
        } else {
            return std::nullopt;
        }
    }
    // -o and --progress are required for both commands, --style only for render. Sheet accepts a
    // style but never reads it, since it draws them all. When an option repeats, the last value
    // wins.
    if (options.OutPath.empty() || !haveProgress || (needStyle && !haveStyle)) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> all = imagesaver::tool::Utf8Arguments(argc, argv);
    // all[0] is the program itself, so fewer than two entries means no command was given.
    if (all.size() < 2) return Usage();
    const std::string command = all[1];
    const std::vector<std::string> args(all.begin() + 2, all.end());
    try {
        if (command == "settings") {
            const int result = imagesaver::tool::SettingsCommand(args, std::cout);
            // A command reports malformed arguments as 2, which becomes the usage text with exit
            // 2; every other result passes through unchanged.
            return result == 2 ? Usage() : result;
        }
        if (command == "library") {
            const int result = imagesaver::tool::LibraryCommand(args, std::cout);
            return result == 2 ? Usage() : result;
        }
        // new prints its own usage on malformed arguments, so its result is returned without
        // calling Usage.
        if (command == "new") return imagesaver::tool::NewCommand(args, std::cout, std::cerr);
        // dialog-art with any other argument count falls through to the final Usage.
        if (command == "dialog-art" && args.size() == 1) {
            imagesaver::tool::WriteImage(args[0], imagesaver::DialogArtwork());
            return 0;
        }
        if (command == "caption") {
            const int result = imagesaver::tool::CaptionCommand(args, std::cout, std::cerr);
            return result == 2 ? Usage() : result;
        }
        if (command == "compose") {
            const int result = imagesaver::tool::ComposeCommand(args);
            return result == 2 ? Usage() : result;
        }
        if (command == "render" || command == "sheet") {
            // Only render insists on --style.
            auto options = ParseFrameOptions(args, command == "render");
            if (!options) return Usage();
            return command == "render" ? imagesaver::tool::RenderCommand(*options)
                                       : imagesaver::tool::SheetCommand(*options);
        }
    } catch (const std::exception& e) {
        std::cerr << "imagesaver-tool: " << e.what() << '\n';
        return 1;
    }
    // An unknown command ends here with the usage text.
    return Usage();
}
