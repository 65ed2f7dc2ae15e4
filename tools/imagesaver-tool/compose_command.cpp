// Loads a picture file as the show would before a transition (fitted,
// captioned, widened) and writes the composed picture. With a saver's
// settings file, the picture is composed with everything it sets (colour,
// background picture, blurred background, caption and its font) and written
// as the whole screen the show paints; with --next, a portrait picture comes
// in beside the next one where the settings pair portraits, as the show
// would deal them.
#include "compose_command.h"

#include <iostream>

#include "base/files/read_all.h"
#include "base/text.h"
#include "image_files.h"
#include "settings_file.h"
#include "platform/null/null_back_end.h"
#include "platform/null/null_show_host.h"
#include "show/show_control.h"
#include "slideshow/show_captions.h"
#include "slideshow/slide_show.h"
#include "slideshow/template_caption.h"
#include "startup/load_settings.h"

namespace imagesaver::tool {

namespace {

struct ComposeOptions {
    std::string Out, Previous, Next, SettingsFile;
    std::optional<std::pair<int32_t, int32_t>> Size;
    std::optional<std::string> Caption;
    std::optional<uint8_t> Position;
    std::optional<int32_t> FontSize;
    bool Preview = false;
};

std::optional<std::pair<int32_t, int32_t>> ParseSize(const std::string& value)
{
    const size_t x = value.find('x');
    const auto w = ParseInt32(value.substr(0, x)),
               h = x == std::string::npos ? std::nullopt : ParseInt32(value.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return std::pair{*w, *h};
}

// The options after PICTURE; nothing for a command line it cannot read.
std::optional<ComposeOptions> ParseOptions(const std::vector<std::string>& args)
{
    ComposeOptions options;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--preview") {
            options.Preview = true;
            continue;
        }
        if (i + 1 >= args.size()) return std::nullopt;
        const std::string& value = args[++i];
        const std::optional<int32_t> number = ParseInt32(value);
        if (name == "-o") {
            options.Out = value;
        } else if (name == "--size") {
            if (!(options.Size = ParseSize(value))) return std::nullopt;
        } else if (name == "--caption") {
            options.Caption = value;
        } else if (name == "--position" && number && *number >= 0 && *number <= 5) {
            options.Position = static_cast<uint8_t>(*number);
        } else if (name == "--font-size" && number) {
            options.FontSize = *number;
        } else if (name == "--previous") {
            options.Previous = value;
        } else if (name == "--next") {
            options.Next = value;
        } else if (name == "--settings") {
            options.SettingsFile = value;
        } else {
            return std::nullopt;
        }
    }
    if (options.Out.empty()) return std::nullopt;
    return options;
}

// The caption the settings' template gives `picture`; none without a template.
PictureLoader::CaptionMaker TemplateCaption(const SaverSettings* settings, const ShowCaptions* captions,
                                            const std::string& picture, bool preview)
{
    if (!settings || !captions || settings->CaptionTemplate.empty() || !ShowsCaptions(*settings, preview))
        return nullptr;
    return TemplateCaptionMaker(settings->CaptionTemplate, picture, *null::NullBackEnd().Files, 1, 1,
                                *captions->Sources());
}

// The look of a control as the command line and the settings give it: the
// settings first, the explicit options over them.
void SetUp(ShowControl& show, const ComposeOptions& options, const SaverSettings* settings,
           const ShowCaptions* captions, const std::string& picture)
{
    show.SetAutoSize(false);
    show.SetColor(0);
    show.FitLargeImages = true;
    show.CaptionFont.Color = 0xFFFFFF;
    show.CaptionFont.Size = 16;
    show.PreviewMode = options.Preview;
    if (options.Size) show.SetBounds(0, 0, options.Size->first, options.Size->second);
    if (settings) {
        ApplyShowSettings(show, *settings, *null::NullBackEnd().Files, options.Preview);
        show.CaptionText = CaptionFor(*settings, picture, null::NullBackEnd().Files->Style(), options.Preview);
        show.CaptionFromFile = TemplateCaption(settings, captions, picture, options.Preview);
    }
    if (options.Caption) {
        show.CaptionText = *options.Caption;
        show.CaptionFromFile = nullptr;
        if (show.CaptionPosition == 0) show.CaptionPosition = 1;
    }
    if (options.Position) show.CaptionPosition = *options.Position;
    if (options.FontSize) show.CaptionFont.Size = *options.FontSize;
}

PicturePreparer::ReadBytes Reader(const std::string& file)
{
    return [file] { return ReadAll(file); };
}

// Loads `picture` into the control, beside `next` where the settings pair portraits; true when it loaded.
bool Load(ShowControl& show, const std::string& picture, const std::string& next, const SaverSettings* settings,
          const ShowCaptions* captions)
{
    if (next.empty() || !settings || !settings->PortraitPairs) return show.LoadImageFile(picture);
    const std::string caption = CaptionFor(*settings, next, null::NullBackEnd().Files->Style(), show.PreviewMode);
    show.PrepareImage(picture, Reader(picture),
                      {{next, Reader(next), caption, TemplateCaption(settings, captions, next, show.PreviewMode)}});
    show.WaitForPreparation();
    return show.TakePreparedImage();
}

// The whole screen as the show paints it: the composed picture centred on the control's colour.
Bitmap24 Screen(ShowControl& show)
{
    Bitmap24 screen(show.Width(), show.Height());
    screen.Fill(show.Host().Parent.ColorToBgr(show.Color()));
    const Bitmap24& picture = *show.Picture().Graphic();
    DrawBitmap(screen, (screen.Width() - picture.Width()) / 2, (screen.Height() - picture.Height()) / 2, picture);
    return screen;
}

}  // namespace

int ComposeCommand(const std::vector<std::string>& args)
{
    if (args.empty()) return 2;
    const std::optional<ComposeOptions> options = ParseOptions(args);
    if (!options) return 2;
    std::optional<SaverSettings> settings;
    if (!options->SettingsFile.empty() && !(settings = ReadSaverSettings(options->SettingsFile))) {
        std::cerr << "imagesaver-tool: " << options->SettingsFile << " not found\n";
        return 1;
    }
    null::NullShowHost host;
    ShowHost showHost = host.Host();
    showHost.Text = null::NullBackEnd().Text;  // captions in the platform's own fonts
    showHost.Pictures = null::NullBackEnd().Pictures;
    ShowControl show(showHost);
    const std::string picture = null::NullBackEnd().FullPath(args[0]);
    std::optional<ShowCaptions> captions;
    if (settings) captions.emplace(null::NullBackEnd(), *settings);
    SetUp(show, *options, settings ? &*settings : nullptr, captions ? &*captions : nullptr, picture);
    if (!options->Previous.empty()) show.LoadImageFile(options->Previous);
    if (!Load(show, picture, options->Next.empty() ? "" : null::NullBackEnd().FullPath(options->Next),
              settings ? &*settings : nullptr, captions ? &*captions : nullptr) ||
        !show.Picture().HasGraphic()) {
        std::cerr << "imagesaver-tool: " << args[0] << " could not be loaded\n";
        return 1;
    }
    WriteImage(options->Out, settings ? Screen(show) : *show.Picture().Graphic());
    std::cout << args[0] << ": " << show.Picture().Width() << "x" << show.Picture().Height() << ", picture at ("
              << show.ImageRect.Left << ", " << show.ImageRect.Top << ", " << show.ImageRect.Right << ", "
              << show.ImageRect.Bottom << ")";
    if (show.TakenPartner()) std::cout << ", beside " << options->Next;
    std::cout << "\n";
    return 0;
}

}  // namespace imagesaver::tool
