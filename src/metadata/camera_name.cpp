/*
 * Joins an EXIF make and model into one camera name, leaving out the make when the model already
 * begins with its first word. For example, "Canon" and "Canon EOS 5D" give "Canon EOS 5D", while
 * "Apple" and "iPhone 12" give "Apple iPhone 12".
 */
#include <algorithm>

#include "metadata/picture_metadata.h"

namespace imagesaver {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Only spaces are trimmed: "  D750 " gives "D750".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Whether `model` begins with `word` as a whole word ("Canon EOS" with
// "Canon", not "Canonet" with "Canon"), in any letter case.
bool StartsWithWord(std::string_view model, std::string_view word)
{
    if (word.empty() || model.size() < word.size() || !SameIgnoringCase(model.substr(0, word.size()), word))
        return false;
    // The word must end the model or be followed by a space or a hyphen.
    return model.size() == word.size() || model[word.size()] == ' ' || model[word.size()] == '-';
}

}  // namespace

std::string CameraName(std::string_view make, std::string_view model)
{
    make = Trimmed(make);
    model = Trimmed(model);
    if (model.empty()) return std::string(make);
    // With no space in the make, find gives npos and the whole make is the word. "NIKON
    // CORPORATION" gives "NIKON", so "NIKON D750" stays as it is.
    const std::string_view makeWord = make.substr(0, make.find(' '));
    if (make.empty() || StartsWithWord(model, makeWord)) return std::string(model);
    return std::string(make) + ' ' + std::string(model);
}

}  // namespace imagesaver
