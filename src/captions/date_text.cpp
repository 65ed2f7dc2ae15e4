/*
 * Formats a calendar time through %-directives with fixed English month and weekday names, after
 * checking the fields make a real date. LocalCalendarTime builds such a time from Unix seconds
 * through the C library's local-time conversion.
 */
#include "captions/date_text.h"

#include <array>
#include <ctime>

namespace imagesaver {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// These are Gregorian rules: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1..12; IsCalendarTime tests it before calling here.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// 0 = Sunday; Sakamoto's method for the Gregorian calendar.
int Weekday(int year, int month, int day)
{
    constexpr std::array<int, 12> kOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count in the previous year so the leap day falls at that year's end.
    // For 14 March 2023: 2023+505-20+5+2+14 = 2529, and 2529 mod 7 = 2, a Tuesday.
    if (month < 3) --year;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

int DayOfYear(const TakenTime& t)
{
    int days = t.Day;
    // For example, 1 March 2024 gives 31+29+1 = 61.
    for (int m = 1; m < t.Month; ++m) days += DaysInMonth(t.Year, m);
    return days;
}

std::string Number(int value, int width, char pad)
{
    std::string digits = std::to_string(value);
    // A pad of 0 means no padding, and numbers already wide enough stay as they are: (7, 2, '0')
    // gives "07", and with pad 0 it gives "7".
    if (pad != 0 && static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), pad);
    return digits;
}

// The text of directive `c` (after "%" and an optional "-"); nullopt when unknown.
std::optional<std::string> Directive(const TakenTime& t, char c, bool unpadded)
{
    // A "-" turns padding off for every padded directive, the space-padded %e included.
    const char zero = unpadded ? 0 : '0';
    switch (c) {
        case 'Y':
            return std::to_string(t.Year);
        case 'y':
            return Number(t.Year % 100, 2, zero);
        case 'm':
            return Number(t.Month, 2, zero);
        case 'd':
            return Number(t.Day, 2, zero);
        case 'e':
            return Number(t.Day, 2, unpadded ? 0 : ' ');
        case 'H':
            return Number(t.Hour, 2, zero);
        case 'I':
            // On the 12-hour clock, hour 0 shows 12 and hour 13 shows 01.
            return Number(t.Hour % 12 == 0 ? 12 : t.Hour % 12, 2, zero);
        case 'M':
            return Number(t.Minute, 2, zero);
        case 'S':
            return Number(t.Second, 2, zero);
        case 'p':
            return std::string(t.Hour < 12 ? "AM" : "PM");
        case 'B':
            return std::string(kMonths[t.Month - 1]);
        case 'b':
            return std::string(kMonths[t.Month - 1].substr(0, 3));
        case 'A':
            return std::string(kWeekdays[Weekday(t.Year, t.Month, t.Day)]);
        case 'a':
            return std::string(kWeekdays[Weekday(t.Year, t.Month, t.Day)].substr(0, 3));
        case 'j':
            return Number(DayOfYear(t), 3, zero);
        case '%':
            return std::string("%");
        default:
            return std::nullopt;
    }
}

}  // namespace

bool IsCalendarTime(const TakenTime& t)
{
    return t.Year >= 1 && t.Year <= 9999 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 &&
           t.Day <= DaysInMonth(t.Year, t.Month) && t.Hour >= 0 && t.Hour <= 23 && t.Minute >= 0 && t.Minute <= 59 &&
           t.Second >= 0 && t.Second <= 60;
}

std::string FormatDate(const TakenTime& time, std::string_view format)
{
    // A time that is not a real date gives empty text, which also keeps the month and weekday
    // lookups in range.
    if (!IsCalendarTime(time)) return "";
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // A lone "%" at the end is copied as it is.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        // A "-" with nothing after it is not a flag: "%-" reaches Directive('-'), which is
        // unknown, so the text stays "%-".
        const bool unpadded = format[i + 1] == '-' && i + 2 < format.size();
        const size_t at = i + (unpadded ? 2 : 1);
        if (std::optional<std::string> text = Directive(time, format[at], unpadded)) {
            out += *text;
            i = at;
        } else {
            // Only the "%" is written here; the following characters are copied by the next turns,
            // so "%Q" and "%-Q" stay as typed.
            out += '%';
        }
    }
    return out;
}

// For example, 5 March 2023 gives "5 March 2023".
std::string PlainLongDate(const TakenTime& time) { return FormatDate(time, "%-d %B %Y"); }

std::optional<TakenTime> LocalCalendarTime(int64_t unixSeconds)
{
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
#ifdef _WIN32
    // Windows' localtime_s takes its arguments in the other order and returns an error number.
    if (localtime_s(&local, &seconds) != 0) return std::nullopt;
#else
    if (!localtime_r(&seconds, &local)) return std::nullopt;
#endif
    // tm_year counts from 1900 and tm_mon from 0.
    return TakenTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace imagesaver
