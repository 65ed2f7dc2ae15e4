// The long date of the user's LC_TIME locale, for captions.
#pragma once

#include <string>

#include "metadata/picture_metadata.h"

namespace imagesaver {

// The locale is the first of LC_ALL, LC_TIME and LANG that is set. Its
// language and territory choose the order ("March 14, 2023" in the United
// States, "14. März 2023" in German, "2023年3月14日" in Chinese and
// Japanese, "14 March 2023" where no rule says otherwise); the month's name
// is the locale's own where the system has the locale, else English.
std::string PosixLongDate(const TakenTime& time);

}  // namespace imagesaver
