// Dates in captions: a strftime-style format of our own, the same on every
// platform, and the calendar time of a file's modification.
//
// FormatDate knows %Y %y %m %d %e %H %I %M %S %p %B %b %A %a %j and %%; the
// flag "-" drops a number's padding (%-d is "4", %d "04", %e " 4"). Month and
// day names are English. Anything else, an unknown directive or a lone "%" at
// the end, stays as typed. A date that is no calendar date (month 13, day 0)
// formats as nothing at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "metadata/picture_metadata.h"

namespace imagesaver {

// True when the date is a real calendar date and the time of day a real time.
bool IsCalendarTime(const TakenTime& time);

// `time` as `format` says; empty when it is not a calendar time.
std::string FormatDate(const TakenTime& time, std::string_view format);

// The long date where no locale says otherwise: "14 March 2023".
std::string PlainLongDate(const TakenTime& time);

// Seconds since 1970 UTC as the local clock read them; nullopt when the
// system cannot convert them.
std::optional<TakenTime> LocalCalendarTime(int64_t unixSeconds);

}  // namespace imagesaver
