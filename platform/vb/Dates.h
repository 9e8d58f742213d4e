#pragma once
// Dates as the language holds them: an OLE date, days since 1899-12-30 with the time of day as the
// fraction (before 1899-12-30 the fraction counts forward from the negative day: -1.25 is 1899-12-29 06:00).
// Text conversions go through one configurable locale.
#include <string>

namespace vb {

struct Date {
    double value = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// The date and time formats the conversions use.  Picture letters: d dd (day), M MM (month), yy yyyy
// (year), h hh (hour 1-12), H HH (hour 0-23), m mm (minute), s ss (second), "AM/PM" or "tt" (the
// designator); text in single quotes and any other character are copied as they are.
struct Locale {
    std::string shortDate = "M/d/yyyy";
    std::string longTime = "h:mm:ss AM/PM";
    std::string am = "AM";
    std::string pm = "PM";
};
const Locale& CurrentLocale();
void SetLocale(const Locale& locale);

// Now, today at midnight, and the current time of day (date part 0), from vb::CurrentClock().
Date Now();
Date Today();
Date TimeOfDay();

// Years 100 to 9999; months and days outside their range roll over as the language does
// (DateSerial(2020, 13, 1) is 2021-01-01).  A result outside the range raises vb::Error 5.
Date DateSerial(long year, long month, long day);
Date TimeSerial(long hour, long minute, long second);

// The parts, each rounded to the nearest second first.
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
int Weekday(Date d);  // 1 = Sunday

// Short date and long time of the locale joined by a blank; midnight gives the date alone, date part 0
// the time alone.
std::string CStr(Date d);
// Reads what CStr writes under the same locale (date, time, or both), also "yyyy-mm-dd".
// Raises vb::Error 13 for a text that is not a date.
Date CDate(const std::string& s);
bool IsDate(const std::string& s);

// `pattern` in the picture letters of Locale.
std::string Format(Date d, const std::string& pattern);

}  // namespace vb
