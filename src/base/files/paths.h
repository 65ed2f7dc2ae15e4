// String rules for paths, shared by the settings, the media lists and the
// file systems. Nothing here touches the disk.
#pragma once

#include <string>
#include <string_view>

#include "base/files/file_system.h"

namespace imagesaver {

bool IsFolderSeparator(char c, PathStyle style);
char FolderSeparator(PathStyle style);
bool EndsWithSeparator(std::string_view path, PathStyle style);

// `folder` followed by one separator unless it already ends with one.
std::string WithTrailingSeparator(std::string folder, PathStyle style);

// The part after the last separator (and on Windows after the last colon).
std::string_view FileNamePart(std::string_view path, PathStyle style);
// The part up to and including the last separator (or Windows colon).
std::string_view FolderPart(std::string_view path, PathStyle style);

// True for a path that names its place from some current folder: not rooted
// at a separator ("/" or "\" on either host) and without a drive prefix
// ("C:"). A media entry such as "Pictures\a.jpg" is one.
bool IsRelativePath(std::string_view path);

// The file name cut before the first occurrence of its own extension text
// (from its last "." on, compared with letter case): "my.screen.scr" -> "my".
std::string BaseFileName(std::string_view path, PathStyle style);

// The extension of the file-name part, from its last "." on; empty when the
// name has none.
std::string_view ExtensionPart(std::string_view path, PathStyle style);
// The same, upper-cased, for a path in either form ("\" and "/" both
// separate): ".JPG". The format of a file is looked up with it.
std::string UpperExtension(std::string_view path);

// `name` without the text from its last "." on; names without a dot stay whole.
std::string_view WithoutExtension(std::string_view name);

// Wildcard match with "*" (any run) and "?" (one character), ASCII letter
// case ignored.
bool WildcardMatch(std::string_view name, std::string_view pattern);

}  // namespace imagesaver
