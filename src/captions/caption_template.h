// Caption templates: text with fields in braces that a picture fills in.
//
//   "Taken {date} · {place}\n{title}"
//
// - A field is "{name}" or "{name:argument}" (the argument runs to the first
//   "}" and holds no "{"). A name the caller does not know is not a field: it stays in the
//   text as typed, braces and all.
// - "\n" (a backslash and an n, as a one-line settings value holds it) ends
//   a line. Each line is filled on its own.
// - On a line, the text before the first field is its lead, the text after
//   the last its tail, and the text between two fields a separator.
// - A field with no value disappears together with the separator before it;
//   the first field that has a value keeps the line's lead instead, and the
//   tail stays only when the last field has a value. So with no place,
//   "Taken {date} · {place}" is "Taken 14 March 2023", "{place} · {date}"
//   is "14 March 2023" and "{date} ({place})" is "14 March 2023".
// - A line whose fields all lack a value disappears, lead and tail with it;
//   a line with no field at all stays as it is.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace imagesaver {

// A field's value: nullopt when `name` is not a field (kept as typed), an
// empty string when it is one with no value for this picture.
using CaptionFieldValue = std::function<std::optional<std::string>(std::string_view name, std::string_view argument)>;

// The template filled in, lines joined by "\n".
std::string FillCaptionTemplate(std::string_view text, const CaptionFieldValue& value);

// True when the template has a field called `name` (with or without an argument).
bool TemplateHasField(std::string_view text, std::string_view name);

}  // namespace imagesaver
