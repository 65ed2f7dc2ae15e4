#include "platform/posix/posix_long_date.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "captions/date_text.h"

namespace imagesaver {

namespace {

// The locale's name as POSIX picks it for LC_TIME.
std::string TimeLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "C";
}

struct DateOrder {
    std::string_view Prefix;  // a language ("de") or a language and territory ("en_US")
    std::string_view Format;  // %B stands for the month's name
};

// The first whose prefix the locale's name starts with.
constexpr std::array kOrders = std::to_array<DateOrder>({
    {"en_US", "%B %-d, %Y"},
    {"en_PH", "%B %-d, %Y"},
    {"de", "%-d. %B %Y"},
    {"zh", "%Y年%-m月%-d日"},
    {"ja", "%Y年%-m月%-d日"},
    {"ko", "%Y년 %-m월 %-d일"},
    {"hu", "%Y. %B %-d."},
    {"", "%-d %B %Y"},
});

// The month's name in the locale `name`; nothing where the system lacks it.
std::string LocalMonthName(const std::string& name, int month)
{
    locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return "";
    std::string month_name = nl_langinfo_l(static_cast<nl_item>(MON_1 + month - 1), locale);
    freelocale(locale);
    return month_name;
}

}  // namespace

std::string PosixLongDate(const TakenTime& time)
{
    if (!IsCalendarTime(time)) return "";
    const std::string name = TimeLocaleName();
    std::string_view format;
    for (const DateOrder& order : kOrders)
        if (std::string_view(name).starts_with(order.Prefix)) {
            format = order.Format;
            break;
        }
    std::string text = FormatDate(time, format);
    const std::string english = FormatDate(time, "%B");
    const std::string local = LocalMonthName(name, time.Month);
    if (!local.empty() && local != english)
        if (const size_t at = text.find(english); at != std::string::npos) text.replace(at, english.size(), local);
    return text;
}

}  // namespace imagesaver
