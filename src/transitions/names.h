// A short name for each transition style, for people: the diagnostic tool's
// reports and the contact sheet's labels. The renderer never reads them.
#pragma once

#include <string_view>

namespace imagesaver {

// The name of style 0..kStyleCount-1; "style ?" outside that range.
std::string_view TransitionStyleName(int style);

}  // namespace imagesaver
