/*
 * Gives each transition style number a fixed name for people, held in one array indexed by style.
 * The groups in the array follow the numbering ranges noted in its comments, and index 0 is the
 * cut. The static_assert ties the array's length to kStyleCount, so a style added without a name,
 * or a name without a style, stops the build. Every name is a string_view of a literal, so views
 * handed out stay valid for the whole run. TransitionStyleName is the only way in, and it turns
 * any number outside the table into one placeholder instead of indexing the array with it.
 */
#include "transitions/names.h"

#include <iterator>

#include "transitions/catalogue.h"

namespace imagesaver {

namespace {

// clang-format off
constexpr std::string_view kNames[] = {
    "cut",
    // 1-17: horizontal rectangles
    "squeeze in from right", "squeeze in from left", "slide in from right", "slide in from left",
    "wipe from left", "wipe from right", "zoom out to left edge", "zoom out to right edge",
    "zoom out to vertical centre", "squeeze out from vertical centre", "wipe out from vertical centre",
    "wipe in from both sides", "halves squeeze in from sides", "fold wipe from left", "fold wipe from right",
    "stretched strip wipe from left", "stretched strip wipe from right",
    // 18-34: vertical rectangles
    "squeeze in from bottom", "squeeze in from top", "slide in from bottom", "slide in from top",
    "wipe from top", "wipe from bottom", "zoom out to top edge", "zoom out to bottom edge",
    "zoom out to horizontal centre", "squeeze out from horizontal centre", "wipe out from horizontal centre",
    "wipe in from top and bottom", "halves squeeze in from top and bottom", "fold wipe from top",
    "fold wipe from bottom", "stretched strip wipe from top", "stretched strip wipe from bottom",
    // 35-57: corners and centre
    "grow from bottom-right", "grow from top-right", "grow from top-left", "grow from bottom-left",
    "slide in from bottom-right", "slide in from top-right", "slide in from top-left", "slide in from bottom-left",
    "wipe from top-left", "wipe from bottom-left", "wipe from bottom-right", "wipe from top-right",
    "zoom out to top-left", "zoom out to bottom-left", "zoom out to bottom-right", "zoom out to top-right",
    "zoom out to centre", "grow from centre", "box out", "box in", "wipe from four corners",
    "quarters grow from corners", "quarters slide in",
    // 58-68: curves, interlaced rows, ragged columns edge
    "curved wipe from left", "curved wipe from right", "interlaced rows from right", "interlaced rows from left",
    "interlaced rows left then right", "interlaced rows right then left", "comb rows",
    "ragged wipe from right", "ragged wipe from left", "ragged split from vertical centre",
    "ragged wipe in from both sides",
    // 69-79: the same vertically
    "curved wipe from top", "curved wipe from bottom", "interlaced columns from bottom",
    "interlaced columns from top", "interlaced columns top then bottom", "interlaced columns bottom then top",
    "comb columns", "ragged wipe from bottom", "ragged wipe from top", "ragged split from horizontal centre",
    "ragged wipe in from top and bottom",
    // 80-85: rounded
    "rounded wipe from top-left", "rounded wipe from top-right", "rounded wipe from bottom-left",
    "rounded wipe from bottom-right", "rounded opening from centre", "rounded closing to centre",
    // 86-99: row and column grids
    "grid: rows from right, columns from bottom", "grid: rows from right, columns from top",
    "grid: rows from left, columns from bottom", "grid: rows from left, columns from top",
    "grid: rows left-right, columns top-bottom", "grid: rows left-right, columns bottom-top",
    "grid: rows right-left, columns top-bottom", "grid: rows right-left, columns bottom-top",
    "grid: rows from right, combed columns", "grid: rows from left, combed columns",
    "grid: combed rows, columns from bottom", "grid: combed rows, columns from top",
    "grid: combed rows and columns", "grid: where both are revealed",
    // 100-109: ragged grids
    "ragged: rows from right, columns from bottom", "ragged: rows from right, columns from top",
    "ragged: rows from left, columns from bottom", "ragged: rows from left, columns from top",
    "ragged: rows from right, columns split", "ragged: rows from left, columns split",
    "ragged: rows split, columns from bottom", "ragged: rows split, columns from top",
    "ragged: both split from middle", "ragged: both closing in",
    // 110-117: triangles
    "triangle from top-left", "triangle from top-right", "triangle from bottom-left",
    "triangle from bottom-right", "triangles from sides", "triangles from top and bottom", "pinwheel",
    "triangle grid",
    // 118-122: pixel effects
    "cross-fade", "swing in about top-left", "swing in about bottom-left", "swing in about top-right",
    "swing in about bottom-right",
    // 123-127: sprays and speckles
    "spray wipe from right", "spray wipe from left", "spray wipe from bottom", "spray wipe from top",
    "speckles",
};
// clang-format on
static_assert(std::size(kNames) == kStyleCount, "one name per style");

}  // namespace

// Accepts any int, but only 0..kStyleCount-1 reach the table. So the result is either one of the
// fixed names or the placeholder, never memory beyond the array.
std::string_view TransitionStyleName(int style)
{
    // Both bounds are needed because style is signed. -1 converted to size_t would become a huge
    // index, and kStyleCount itself is one past the last name. So style kStyleCount - 1 gives
    // "speckles" and kStyleCount gives "style ?".
    if (style < 0 || style >= kStyleCount) return "style ?";
    // After the range check, the conversion to size_t keeps the value. The returned view points at
    // a literal in kNames, so callers may keep it without copying.
    return kNames[static_cast<size_t>(style)];
}

}  // namespace imagesaver
