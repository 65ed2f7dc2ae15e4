/*
 * Prints the caption the show would give one picture. It parses the arguments, then builds
 * settings from an optional settings file and an optional template. It reads the picture's bytes
 * through the null back end, inverting them back when the settings mark pictures as encrypted.
 * Without a template the caption comes from CaptionFor; with one it comes from the template, with
 * the picture numbered among the settings' list. Exit codes are 2 for bad arguments and 1 for a
 * missing settings file or unreadable picture.
 */
#include "caption_command.h"

#include <algorithm>
#include <optional>

#include "platform/null/null_back_end.h"
#include "slideshow/show_captions.h"
#include "slideshow/slide_show.h"
#include "slideshow/template_caption.h"
#include "settings_file.h"

namespace imagesaver::tool {

namespace {

struct CaptionOptions {
    std::string Picture;
    std::optional<std::string> Template;
    std::optional<std::string> Settings;
};

std::optional<CaptionOptions> ParseCaptionOptions(const std::vector<std::string>& args)
{
    // PICTURE must come first, and the rest must be name–value pairs. A lone trailing name or an
    // unknown name rejects the whole line.
    if (args.empty()) return std::nullopt;
    CaptionOptions options;
    options.Picture = args[0];
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return std::nullopt;
        if (args[i] == "--template")
            options.Template = args[i + 1];
        else if (args[i] == "--settings")
            options.Settings = args[i + 1];
        else
            return std::nullopt;
    }
    return options;
}

// The settings the show would run with: the file's, or the defaults with a
// caption at the bottom; a template given on the command line wins. Nothing
// when the settings file is not there.
std::optional<SaverSettings> CaptionSettings(const CaptionOptions& options)
{
    // Without --settings, a default-constructed record is used.
    SaverSettings record;
    if (options.Settings) {
        std::optional<SaverSettings> read = ReadSaverSettings(*options.Settings);
        if (!read) return std::nullopt;
        record = std::move(*read);
    }
    if (options.Template) {
        record.CaptionTemplate = *options.Template;
        record.ForceHide = false;
        // A template given on the command line also clears ForceHide, and a position of 0 becomes
        // 3.
        if (record.Position == 0) record.Position = 3;
    }
    return record;
}

}  // namespace

int CaptionCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const std::optional<CaptionOptions> options = ParseCaptionOptions(args);
    if (!options) return 2;
    const BackEnd& host = null::NullBackEnd();
    const std::optional<SaverSettings> read = CaptionSettings(*options);
    // Only a failed read of a given settings file gets here, so options->Settings is set.
    if (!read) {
        err << "imagesaver-tool: " << *options->Settings << " not found\n";
        return 1;
    }
    const SaverSettings& settings = *read;
    const std::string path = host.FullPath(options->Picture);
    std::optional<std::vector<uint8_t>> bytes = host.Files->ReadAll(path);
    if (!bytes) {
        err << "imagesaver-tool: cannot read " << options->Picture << "\n";
        return 1;
    }
    // Bitwise NOT of every byte; applying it twice gives back the original bytes.
    if (settings.ImageEncrypt) std::ranges::for_each(*bytes, [](uint8_t& b) { b = static_cast<uint8_t>(~b); });
    std::string caption;
    // If a template is set but ShowsCaptions is false, the caption stays empty and an empty line
    // is printed.
    if (settings.CaptionTemplate.empty()) {
        caption = CaptionFor(settings, path, host.Files->Style(), false);
    } else if (ShowsCaptions(settings, false)) {
        // Its number among the settings' pictures, where it is one of them.
        const MediaList& list = settings.PictureList;
        const auto found = std::find(list.begin(), list.end(), path);
        // A picture that is not in the list counts as number 1, and an empty list counts as 1. The
        // third of five pictures gives 3 of 5.
        const uint32_t count = list.empty() ? 1 : static_cast<uint32_t>(list.size());
        const uint32_t number = found == list.end() ? 1 : static_cast<uint32_t>(found - list.begin()) + 1;
        const ShowCaptions captions(host, settings);
        caption = TemplateCaptionForBytes(settings.CaptionTemplate, path, *bytes, *host.Files, number, count,
                                          *captions.Sources());
    }
    out << caption << "\n";
    return 0;
}

}  // namespace imagesaver::tool
