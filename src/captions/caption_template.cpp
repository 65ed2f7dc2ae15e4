#include "captions/caption_template.h"

#include <vector>

namespace imagesaver {

namespace {

// One "{name}" or "{name:argument}" in a line of the template.
struct Field {
    size_t Begin, End;  // the braces included
    std::string_view Name, Argument;
};

std::optional<Field> FieldAt(std::string_view line, size_t open)
{
    const size_t close = line.find('}', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view inside = line.substr(open + 1, close - open - 1);
    const size_t colon = inside.find(':');
    const std::string_view name = inside.substr(0, colon);
    if (name.empty() || inside.find('{') != std::string_view::npos) return std::nullopt;
    return Field{open, close + 1, name,
                 colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1)};
}

template <typename Visit>
void ForEachField(std::string_view line, Visit&& visit)
{
    for (size_t at = line.find('{'); at != std::string_view::npos;) {
        const std::optional<Field> field = FieldAt(line, at);
        if (!field) {
            at = line.find('{', at + 1);
            continue;
        }
        visit(*field);
        at = line.find('{', field->End);
    }
}

// A line with its fields filled in; nullopt when it had fields and none had a value.
std::optional<std::string> FillLine(std::string_view line, const CaptionFieldValue& value)
{
    std::string out;
    size_t leadEnd = 0;    // where the line's lead ends (the first field's brace)
    size_t tailStart = 0;  // where the text after the line's last field begins
    bool anyField = false, anyValue = false, lastHasValue = false;
    ForEachField(line, [&](const Field& field) {
        std::optional<std::string> filled = value(field.Name, field.Argument);
        if (!filled) return;  // not a field: stays as text
        if (!anyField) leadEnd = field.Begin;
        const size_t separatorStart = tailStart;
        anyField = true;
        tailStart = field.End;
        lastHasValue = !filled->empty();
        if (!lastHasValue) return;
        // The first value keeps the lead; later ones the separator before them.
        out += anyValue ? line.substr(separatorStart, field.Begin - separatorStart) : line.substr(0, leadEnd);
        out += *filled;
        anyValue = true;
    });
    if (!anyField) return std::string(line);
    if (!anyValue) return std::nullopt;
    if (lastHasValue) out += line.substr(tailStart);
    return out;
}

std::vector<std::string_view> TemplateLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t at = text.find("\\n"); at != std::string_view::npos; at = text.find("\\n", start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

std::string FillCaptionTemplate(std::string_view text, const CaptionFieldValue& value)
{
    std::string out;
    for (std::string_view line : TemplateLines(text)) {
        std::optional<std::string> filled = FillLine(line, value);
        if (!filled || filled->empty()) continue;
        if (!out.empty()) out += '\n';
        out += *filled;
    }
    return out;
}

bool TemplateHasField(std::string_view text, std::string_view name)
{
    bool found = false;
    for (std::string_view line : TemplateLines(text))
        ForEachField(line, [&](const Field& field) { found = found || field.Name == name; });
    return found;
}

}  // namespace imagesaver
