/*
 * Builds a caption by handing FillCaptionTemplate a lookup that maps each field name to a function
 * computing that field's text from the picture's facts and the platform's sources. All dated
 * fields share one moment, chosen once per caption. The place fields share one lazy lookup, so the
 * place table is asked at most once however often {place} or {country} appear. A name matching no
 * field gives nullopt, and FillCaptionTemplate decides what to do with it.
 */
#include "captions/picture_caption.h"

#include <array>
#include <functional>

#include "base/files/paths.h"
#include "captions/caption_template.h"
#include "captions/date_text.h"

namespace imagesaver {

namespace {

// The moment {date}, {time} and {year} speak of: when the picture was taken,
// else when its file last changed.
std::optional<TakenTime> PictureMoment(const PictureFacts& facts)
{
    // The metadata's taken time counts only when it is a calendar time; otherwise the file's
    // modification time is converted to local time, and that conversion may itself give nullopt.
    if (facts.Metadata.Taken && IsCalendarTime(*facts.Metadata.Taken)) return facts.Metadata.Taken;
    if (facts.Modified) return LocalCalendarTime(*facts.Modified);
    return std::nullopt;
}

std::string FolderName(const PictureFacts& facts)
{
    // Trailing slashes and backslashes are stripped so that the last component is taken; what is
    // left ending in ':' is a drive root and gives no name.
    std::string_view folder = FolderPart(facts.Path, facts.Style);
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.remove_suffix(1);
    if (!folder.empty() && folder.back() == ':') return "";  // a drive's root has no folder name
    return std::string(FileNamePart(folder, facts.Style));
}

std::string NameWithoutExtension(const PictureFacts& facts)
{
    const std::string_view file = FileNamePart(facts.Path, facts.Style);
    // The extension's length is cut off the end of the name, so "beach.jpg" with extension ".jpg"
    // gives "beach".
    return std::string(file.substr(0, file.size() - ExtensionPart(file, facts.Style).size()));
}

// Looks the place up once, at the first field that needs it.
class PlaceLookup {
public:
    PlaceLookup(const PictureFacts& facts, const CaptionSources& sources) : facts_(facts), sources_(sources) {}
    const std::optional<Place>& operator()()
    {
        // done_, not place_, marks the lookup as made, so a missing place (no location, no table,
        // or no nearest town) is remembered and not asked again.
        if (!done_) {
            done_ = true;
            const std::optional<GeoPoint>& at = facts_.Metadata.Location;
            if (at && sources_.Places) place_ = sources_.Places->Nearest(at->Latitude, at->Longitude);
        }
        return place_;
    }

private:
    // Held by reference, so the lookup must not outlive the facts and sources of the caption being
    // built.
    const PictureFacts& facts_;
    const CaptionSources& sources_;
    bool done_ = false;
    std::optional<Place> place_;
};

// Zero means not in a show and gives an empty field rather than "0".
std::string Counted(uint32_t value) { return value == 0 ? std::string() : std::to_string(value); }

}  // namespace

std::string CaptionFromTemplate(std::string_view text, const PictureFacts& facts, const CaptionSources& sources)
{
    const std::optional<TakenTime> moment = PictureMoment(facts);
    const PictureMetadata& meta = facts.Metadata;
    PlaceLookup place(facts, sources);
    // Wraps a formatter so that every date field is empty when no moment is known.
    const auto dated = [&](const std::function<std::string(const TakenTime&)>& format) {
        return moment ? format(*moment) : std::string();
    };
    using Field = std::function<std::string(std::string_view argument)>;
    const std::array<std::pair<std::string_view, Field>, 13> fields = {{
        {"name", [&](std::string_view) { return NameWithoutExtension(facts); }},
        {"file", [&](std::string_view) { return std::string(FileNamePart(facts.Path, facts.Style)); }},
        {"folder", [&](std::string_view) { return FolderName(facts); }},
        {"date",
         [&](std::string_view format) {
             // A nonempty argument, as in {date:%Y}, is a FormatDate format; without one, the
             // platform's LongDate is used for calendar times and PlainLongDate otherwise.
             if (!format.empty()) return dated([&](const TakenTime& t) { return FormatDate(t, format); });
             return dated([&](const TakenTime& t) {
                 return sources.LongDate && IsCalendarTime(t) ? sources.LongDate(t) : PlainLongDate(t);
             });
         }},
        {"time", [&](std::string_view) { return dated([](const TakenTime& t) { return FormatDate(t, "%H:%M"); }); }},
        {"year", [&](std::string_view) { return dated([](const TakenTime& t) { return FormatDate(t, "%Y"); }); }},
        {"title", [&](std::string_view) { return meta.Title; }},
        {"description", [&](std::string_view) { return meta.Description; }},
        {"camera", [&](std::string_view) { return meta.Camera; }},
        {"place", [&](std::string_view) { return place() ? std::string(place()->Town) : std::string(); }},
        {"country", [&](std::string_view) { return place() ? std::string(place()->Country) : std::string(); }},
        {"n", [&](std::string_view) { return Counted(facts.Number); }},
        {"count", [&](std::string_view) { return Counted(facts.Count); }},
    }};
    return FillCaptionTemplate(text,
                               [&](std::string_view name, std::string_view argument) -> std::optional<std::string> {
                                   // The 13 entries are searched in order and the first matching
                                   // name wins; the argument is passed on even to fields that
                                   // ignore it.
                                   for (const auto& [fieldName, value] : fields)
                                       if (fieldName == name) return value(argument);
                                   return std::nullopt;
                               });
}

bool TemplateNeedsPlaces(std::string_view text)
{
    // Either place field is enough to make the table worth loading.
    return TemplateHasField(text, "place") || TemplateHasField(text, "country");
}

}  // namespace imagesaver
