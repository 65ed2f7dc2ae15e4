#include "settings/transition_set.h"

namespace imagesaver {

TransitionSet TransitionSet::Standard()
{
    TransitionSet set;
    // Style 0 is never added.
    for (int style = 1; style < kStyleCount; ++style) set.Add(style);
    // Removed after the full add, leaving 1..118 and 123 up to the last style.
    for (int style = 119; style <= 122; ++style) set.Remove(style);
    return set;
}

void TransitionSet::Add(int style)
{
    // Out-of-range styles are ignored, which lets ReadTransitionSet pass any key divided by 3.
    if (style >= 0 && style < kStyleCount) bits_.set(static_cast<size_t>(style));
}

void TransitionSet::Remove(int style)
{
    if (style >= 0 && style < kStyleCount) bits_.reset(static_cast<size_t>(style));
}

std::vector<int> TransitionSet::Styles() const
{
    std::vector<int> styles;
    for (int style = 0; style < kStyleCount; ++style)
        if (Contains(style)) styles.push_back(style);
    return styles;
}

}  // namespace imagesaver
