#pragma once

#include <optional>
#include <string>

namespace demo {

// Path of a bold sans-serif font for titles: asks fontconfig first, then tries the
// usual DejaVu locations. Empty when no font can be found.
std::optional<std::string> findTitleFont();

}  // namespace demo
