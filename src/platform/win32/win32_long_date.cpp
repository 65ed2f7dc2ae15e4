/*
 * Formats a taken time as the user's locale long date. It falls back to PlainLongDate for a time
 * that is not a calendar date, a year before 1601, or a failed GetDateFormatEx.
 */
#include "platform/win32/win32_long_date.h"

#include <windows.h>

#include <array>

#include "base/win32/win32_text.h"
#include "captions/date_text.h"

namespace imagesaver::win32 {

std::string LongDate(const TakenTime& time)
{
    if (!IsCalendarTime(time) || time.Year < 1601) return PlainLongDate(time);
    SYSTEMTIME day{};
    day.wYear = static_cast<WORD>(time.Year);
    day.wMonth = static_cast<WORD>(time.Month);
    day.wDay = static_cast<WORD>(time.Day);
    std::array<wchar_t, 128> text{};
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, &day, nullptr, text.data(),
                                       static_cast<int>(text.size()), nullptr);
    if (length <= 1) return PlainLongDate(time);
    // The length GetDateFormatEx reports counts the terminating null, which is left out here.
    return Narrow(std::wstring_view(text.data(), static_cast<size_t>(length - 1)));
}

}  // namespace imagesaver::win32
