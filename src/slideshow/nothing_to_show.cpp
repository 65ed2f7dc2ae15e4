// What a show with no picture it can show puts on screen: a short message on
// its background, saying what it looked for.
#include "graphics/colour.h"
#include "slideshow/slide_show.h"

namespace imagesaver {

std::vector<std::string> NothingToShowLines(const PictureCatalog& pictures)
{
    // An empty catalog gets the general message; otherwise the message names the first present
    // entry.
    if (pictures.Count() == 0)
        return {"No pictures to show.",
                "The saver's picture list is empty, or its pictures and folders were not found."};
    uint32_t first = 0;
    while (!pictures.Present(first)) ++first;
    if (pictures.Count() == 1) return {"No pictures to show.", "Nothing could be shown from:", pictures.Path(first)};
    std::string none = "None of the ";
    none += std::to_string(pictures.Count());
    none += " picture entries could be shown, among them:";
    return {"No pictures to show.", none, pictures.Path(first)};
}

void SlideShow::ShowNothingToShow()
{
    const int32_t w = show_->Width(), h = show_->Height();
    // The message is drawn once per show. A control with no area draws nothing and leaves the flag
    // clear, so a later call after a resize can still draw it.
    if (messageShown_ || w <= 0 || h <= 0) return;
    messageShown_ = true;
    Bitmap24 message(w, h);
    const Bgr back = platform_.Show.Parent.ColorToBgr(show_->Color());
    message.Fill(back);
    // Without a text renderer, the screen is only filled with the background colour.
    if (TextRenderer* text = platform_.Show.Text) {
        const std::vector<std::string> lines = NothingToShowLines(*pictures_);
        const Font font{"Arial", inPreview_ ? 7 : 16, 0, 0};
        std::vector<TextExtent> extents;
        int32_t total = 0;
        for (const std::string& line : lines) {
            extents.push_back(text->Measure(font, line));
            // Each line takes its measured height plus 4 pixels. For example, three 20-pixel lines
            // make 72, so in a 600-high control the block starts at y 264; each line is centred by
            // its own width.
            total += extents.back().Height + 4;
        }
        int32_t y = (h - total) / 2;
        for (size_t i = 0; i < lines.size(); ++i) {
            text->Draw(message, (w - extents[i].Width) / 2, y, font, ContrastingColour(back), lines[i]);
            y += extents[i].Height + 4;
        }
    }
    show_->Picture().Assign(std::move(message));
    // Style 0 shows the message at once, with no transition.
    show_->Style = 0;  // a cut
    show_->Start();
}

}  // namespace imagesaver
