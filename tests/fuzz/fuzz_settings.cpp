// libFuzzer entry point: the settings reader and writer on arbitrary text.
// Every read must stay within the text, and whatever the text, a key set
// through the writer reads back as the value it was given.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using imagesaver::IniChange;
    using imagesaver::IniDocument;
    // The first bytes give the two values written (up to a NUL each, without
    // line breaks, which the writer refuses); the rest is the file.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto take = [&](size_t& pos) {
        const size_t end = std::min(input.find('\0', pos), input.size());
        std::string value(input.substr(pos, end - pos));
        std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
        pos = std::min(end + 1, input.size());
        return value;
    };
    size_t pos = 0;
    const std::string first = take(pos), second = take(pos);
    IniDocument document{std::string(input.substr(pos))};
    for (const char* section : {"", "Set", "Pictures"}) {
        for (const imagesaver::IniEntry& entry : document.Entries(section))
            if (entry.Value) static_cast<void>(document.Value(section, entry.Key));
    }
    const IniChange changes[] = {
        {"Set", "ImageInterval", first}, {"Caption", "AddtionalText", second}, {"set", "Author", first}};
    document.SetAll(changes);
    if (document.Value("Set", "ImageInterval") != first || document.Value("Caption", "AddtionalText") != second ||
        document.Value("Set", "Author") != first)
        std::abort();
    return 0;
}
