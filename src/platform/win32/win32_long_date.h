// The long date of the user's Windows locale, for captions.
#pragma once

#include <string>

#include "metadata/picture_metadata.h"

namespace imagesaver::win32 {

// The user's long-date format (GetDateFormatEx, DATE_LONGDATE): "14 March
// 2023" in en-GB, "Tuesday, March 14, 2023" in en-US; the plain English form
// when Windows cannot format it.
std::string LongDate(const TakenTime& time);

}  // namespace imagesaver::win32
