// How many transition styles there are: 0 (the cut, or the caller's own
// drawing) and the drawn styles 1..kStyleCount-1.
#pragma once

namespace imagesaver {

inline constexpr int kStyleCount = 128;
// The styles the show draws from: 1..kLastStyle.
inline constexpr int kLastStyle = kStyleCount - 1;

}  // namespace imagesaver
