/*
 * Builds a settings file by collecting every change as owned strings, handing views of them to an
 * IniDocument in one SetAll call and taking its text. Settings come first, those with a write
 * order in that order and then the rest in table order, followed by the switched-off transitions
 * and then the picture and music entries.
 */
#include "settings_file_text.h"

#include "base/unicode.h"
#include "settings/ini_document.h"
#include "settings/setting_table.h"
#include "settings/settings_text.h"
#include "transitions/style_count.h"

namespace imagesaver::tool {

namespace {

// The keys and values of one file, kept alive for IniDocument::SetAll's views.
class Changes {
public:
    void Add(std::string_view section, std::string key, std::string value)
    {
        entries_.push_back({std::string(section), std::move(key), std::move(value)});
    }

    // The views point into entries_, so they hold only while this object lives and nothing more is
    // added; SettingsFileText makes them after the last Add.
    std::vector<IniChange> Views() const
    {
        std::vector<IniChange> views;
        views.reserve(entries_.size());
        for (const Entry& e : entries_) views.push_back({e.Section, e.Key, e.Value});
        return views;
    }

private:
    struct Entry {
        std::string Section, Key, Value;
    };
    std::vector<Entry> entries_;
};

void AddSettings(Changes& changes, const SaverSettings& record)
{
    for (const SettingField* field : FieldsInWriteOrder())
        changes.Add(field->Section, std::string(field->Key), SettingText(record, *field));
    for (const SettingField& field : SettingFields())
        if (field.WriteOrder == 0) changes.Add(field.Section, std::string(field.Key), SettingText(record, field));
}

// A key k switches style k div 3 off: style s is key 3s.
void AddTransitions(Changes& changes, const TransitionSet& styles)
{
    const TransitionSet standard = TransitionSet::Standard();
    // Only a style on in the standard set and off in `record` gets a key, set to "0": style 5
    // switched off writes 15=0. Styles outside the standard set are never written.
    for (int style = 1; style < kStyleCount; ++style)
        if (standard.Contains(style) && !styles.Contains(style))
            changes.Add("Transitions", std::to_string(style * 3), "0");
}

void AddEntries(Changes& changes, std::string_view section, const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) changes.Add(section, MediaEntry(entry), "1");
}

}  // namespace

std::string MediaEntry(const std::string& path)
{
    std::string entry;
    for (char c : path) entry += c == '=' ? std::string("**") : std::string(1, c);
    return entry;
}

std::string SettingsFileText(const SaverSettings& record, const std::vector<std::string>& pictures,
                             const std::vector<std::string>& music)
{
    Changes changes;
    AddSettings(changes, record);
    AddTransitions(changes, record.TransitionSet);
    AddEntries(changes, "Pictures", pictures);
    AddEntries(changes, "Music", music);
    IniDocument document;
    const std::vector<IniChange> views = changes.Views();
    document.SetAll(views);
    return document.Text();
}

std::string SettingsFileBytes(const std::string& text)
{
    if (IsAscii(text)) return text;
    TextEncoding encoding = TextEncoding::Utf16Le;
    return EncodeSettingsText(text, encoding, nullptr);
}

}  // namespace imagesaver::tool
