// Loads a picture file as the show would before a transition (fitted,
// captioned, widened) and writes the composed picture.
#include "compose_command.h"

#include <iostream>

#include "base/text.h"
#include "image_files.h"
#include "platform/null/null_back_end.h"
#include "platform/null/null_show_host.h"
#include "show/show_control.h"

namespace imagesaver::tool {

int ComposeCommand(const std::vector<std::string>& args)
{
    if (args.empty()) return 2;
    null::NullShowHost host;
    ShowHost showHost = host.Host();
    showHost.Text = null::NullBackEnd().Text;  // captions in the platform's own fonts
    showHost.Pictures = null::NullBackEnd().Pictures;
    ShowControl show(showHost);
    show.SetAutoSize(false);
    show.SetColor(0);
    show.FitLargeImages = true;
    show.CaptionFont.Color = 0xFFFFFF;
    show.CaptionFont.Size = 16;
    std::string out, previous;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--preview") {
            show.PreviewMode = true;
            continue;
        }
        if (i + 1 >= args.size()) return 2;
        const std::string& value = args[++i];
        if (name == "-o") {
            out = value;
        } else if (name == "--size") {
            const size_t x = value.find('x');
            const auto w = ParseInt32(value.substr(0, x)),
                       h = x == std::string::npos ? std::nullopt : ParseInt32(value.substr(x + 1));
            if (!w || !h) return 2;
            show.SetBounds(0, 0, *w, *h);
        } else if (name == "--caption") {
            show.CaptionText = value;
            if (show.CaptionPosition == 0) show.CaptionPosition = 1;
        } else if (name == "--position" && ParseInt32(value)) {
            show.CaptionPosition = static_cast<uint8_t>(*ParseInt32(value));
        } else if (name == "--font-size" && ParseInt32(value)) {
            show.CaptionFont.Size = *ParseInt32(value);
        } else if (name == "--previous") {
            previous = value;
        } else {
            return 2;
        }
    }
    if (out.empty()) return 2;
    if (!previous.empty()) show.LoadImageFile(previous);
    show.LoadImageFile(args[0]);
    if (!show.Picture().HasGraphic()) {
        std::cerr << "imagesaver-tool: " << args[0] << " could not be loaded\n";
        return 1;
    }
    WriteImage(out, *show.Picture().Graphic());
    std::cout << args[0] << ": " << show.Picture().Width() << "x" << show.Picture().Height() << ", picture at ("
              << show.ImageRect.Left << ", " << show.ImageRect.Top << ", " << show.ImageRect.Right << ", "
              << show.ImageRect.Bottom << ")\n";
    return 0;
}

}  // namespace imagesaver::tool
