#include "captions/caption_template.h"

#include <gtest/gtest.h>

#include <map>

namespace imagesaver {
namespace {

// Fields a, b, c and d; b has no value, d echoes its argument.
std::optional<std::string> Values(std::string_view name, std::string_view argument)
{
    static const std::map<std::string_view, std::string> kValues = {{"a", "A"}, {"b", ""}, {"c", "C"}};
    if (name == "d") return "<" + std::string(argument) + ">";
    const auto found = kValues.find(name);
    if (found == kValues.end()) return std::nullopt;
    return found->second;
}

TEST(CaptionTemplate, FillsFieldsAndDropsTheSeparatorsOfEmptyOnes)
{
    const struct {
        const char* Template;
        const char* Caption;
    } kCases[] = {
        {"Taken {a} · {c}", "Taken A · C"},
        {"Taken {a} · {b}", "Taken A"},  // the separator before an empty field goes
        {"{b} · {a}", "A"},              // the first value keeps the lead, not the separator
        {"Taken {b} · {a}!", "Taken A!"},
        {"{a} ({b})", "A"},  // ... and so does the tail after it
        {"{a}, {b}, {c}", "A, C"},
        {"Taken {b}", ""},             // a line of empty fields goes, lead and all
        {"{a}\\n{b}\\n{c}", "A\nC"},   // lines, an empty one dropped
        {"just text", "just text"},    // no field at all
        {"{x} and {a}", "{x} and A"},  // unknown names are text
        {"{a:{c}", "{a:C"},            // a brace that opens no field
        {"{d:%d %B}", "<%d %B>"},      // the argument runs to the first closing brace
        {"{}{a}", "{}A"},
        {"unclosed {a", "unclosed {a"},
        {"", ""},
    };
    for (const auto& c : kCases) EXPECT_EQ(FillCaptionTemplate(c.Template, Values), c.Caption) << c.Template;
}

TEST(CaptionTemplate, FindsFieldsByName)
{
    EXPECT_TRUE(TemplateHasField("{date} · {place}", "place"));
    EXPECT_TRUE(TemplateHasField("line\\n{place:x}", "place"));
    EXPECT_FALSE(TemplateHasField("{places} place", "place"));
}

}  // namespace
}  // namespace imagesaver
