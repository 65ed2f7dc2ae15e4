/*
 * Parses EXIF and XMP date texts with a cursor that ReadNumber and Skip both advance.
 * ParseTakenTime reads the date, ReadClock reads the optional clock, and Exists checks the
 * calendar last. Anything after the last field read, such as fractions or a zone, is never looked
 * at.
 */
#include "metadata/taken_time.h"

namespace imagesaver {

namespace {

// Reads exactly `digits` decimal digits at `pos`, moving past them.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, size_t digits)
{
    // `pos` never exceeds the size here, so the subtraction cannot wrap; a short tail such as
    // "202" for four digits fails.
    if (text.size() - pos < digits) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += digits;
    return value;
}

bool Skip(std::string_view text, size_t& pos, std::string_view separators)
{
    if (pos >= text.size() || separators.find(text[pos]) == std::string_view::npos) return false;
    ++pos;
    return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Exists checks the month against 1..12 before calling this, which keeps the table index in
    // range. For example, 2024-02 gives 29 and 1900-02 gives 28.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool Exists(const TakenTime& t)
{
    return t.Year >= 1 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 && t.Day <= DaysInMonth(t.Year, t.Month) &&
           t.Hour <= 23 && t.Minute <= 59 && t.Second <= 59;
}

// The clock part after the date, when there is one: HH:MM[:SS].
bool ReadClock(std::string_view text, size_t& pos, TakenTime& t)
{
    const auto hour = ReadNumber(text, pos, 2);
    if (!hour || !Skip(text, pos, ":")) return false;
    const auto minute = ReadNumber(text, pos, 2);
    if (!minute) return false;
    t.Hour = *hour, t.Minute = *minute;
    // Seconds are optional: "12:30" leaves Second at 0, but a colon without two digits after it
    // rejects the whole text.
    if (Skip(text, pos, ":")) {
        const auto second = ReadNumber(text, pos, 2);
        if (!second) return false;
        t.Second = *second;
    }
    return true;
}

}  // namespace

std::optional<TakenTime> ParseTakenTime(std::string_view text)
{
    size_t pos = 0;
    TakenTime t;
    const auto year = ReadNumber(text, pos, 4);
    if (!year || !Skip(text, pos, ":-")) return std::nullopt;
    const auto month = ReadNumber(text, pos, 2);
    if (!month || !Skip(text, pos, ":-")) return std::nullopt;
    const auto day = ReadNumber(text, pos, 2);
    if (!day) return std::nullopt;
    t.Year = *year, t.Month = *month, t.Day = *day;
    // A date alone keeps 00:00:00, but a "T" or space must be followed by a valid clock.
    if (Skip(text, pos, "T ") && !ReadClock(text, pos, t)) return std::nullopt;
    if (!Exists(t)) return std::nullopt;
    return t;
}

}  // namespace imagesaver
