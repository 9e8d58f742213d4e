/*
 * Implements the language's dates, held as OLE days since 1899-12-30. ToDaySecs splits a Date into
 * a day number and whole seconds, both rounded, and the calendar conversions work in days counted
 * from 1970-01-01. FromParts and FromDaySecs turn parts back into a Date and enforce the years 100
 * to 9999. ParseDate tokenizes text, takes out the time and its AM/PM designator, and then assigns
 * the remaining two or three numbers by the locale's short-date order. Format, CStr and ParseDate
 * all read the one process-wide Locale, which SetLocale replaces whole.
 */
#include "platform/vb/Dates.h"

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

namespace vb {

namespace {

using i64 = std::int64_t;

// 0100-01-01 and 9999-12-31, the range the language's dates cover.
constexpr i64 kMinDay = -657434;
constexpr i64 kMaxDay = 2958465;
constexpr i64 kDaySecs = 86400;
// Days from 1970-01-01 to 1899-12-30.
constexpr i64 kOleEpoch = -25569;

struct Parts {
    int year, month, day, hour, minute, second;
};

// Plain division truncates toward zero. This subtracts one when the remainder is nonzero and the
// signs differ, so FloorDiv(-7, 12) is -1, not 0.
i64 FloorDiv(i64 a, i64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Proleptic Gregorian calendar, days relative to 1970-01-01 (H. Hinnant's algorithms).
i64 DaysFromCivil(i64 y, i64 m, i64 d) {
    y -= m <= 2;
    // Floor division keeps the era right for negative years, where truncation would round toward
    // zero.
    const i64 era = FloorDiv(y, 400);
    const i64 yoe = y - era * 400;
    // Gives the days before the March-based month: March gives 0, and April gives (153 + 2) / 5 =
    // 31.
    const i64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const i64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 moves the origin from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(i64 z, int& y, int& m, int& d) {
    z += 719468;
    const i64 era = FloorDiv(z, 146097);
    const i64 doe = z - era * 146097;
    // The corrections at 1460, 36524 and 146096 days take out the leap days, so the year of the
    // era stays within 0 to 399.
    const i64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const i64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const i64 mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Adds the year back for January and February, undoing the March-based count.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// A date as a chronological day number and the seconds into that day, rounded to the second.
struct DaySecs {
    i64 day;
    i64 secs;
};

// For negative values the day truncates toward zero and the fraction counts forward as positive
// seconds. For example, -1.25 gives day -1 and 21600 seconds.
DaySecs ToDaySecs(Date d) {
    const double v = d.value;
    // The bounds lie one day outside the range, so any time within the first or last day passes.
    if (!std::isfinite(v) || v <= static_cast<double>(kMinDay - 1) || v >= static_cast<double>(kMaxDay + 1)) {
        throw Error(kErrOverflow);
    }
    const double whole = std::trunc(v);
    i64 day = static_cast<i64>(whole);
    i64 secs = std::llround(std::fabs(v - whole) * kDaySecs);
    // Rounding can reach a full day: 0.999999 gives 86400 seconds, which carries into the next
    // day.
    if (secs >= kDaySecs) {
        secs -= kDaySecs;
        ++day;
    }
    return {day, secs};
}

// Before 1899-12-30 the day is negative and the time still counts forward from it.
Date FromDaySecs(i64 day, i64 secs) {
    const double t = static_cast<double>(secs) / kDaySecs;
    // A negative day subtracts its fraction, so day -1 at 06:00 becomes -1.25, the inverse of
    // ToDaySecs.
    return Date{day >= 0 ? static_cast<double>(day) + t : static_cast<double>(day) - t};
}

Parts Decompose(Date d) {
    const DaySecs ds = ToDaySecs(d);
    Parts p{};
    // Adding kOleEpoch turns the OLE day into a day counted from 1970-01-01.
    CivilFromDays(ds.day + kOleEpoch, p.year, p.month, p.day);
    p.hour = static_cast<int>(ds.secs / 3600);
    p.minute = static_cast<int>(ds.secs / 60 % 60);
    p.second = static_cast<int>(ds.secs % 60);
    return p;
}

Date FromParts(i64 year, i64 month, i64 day, i64 secs, long error) {
    // Counting in months lets month fall outside 1 to 12. Year 2000, month 14 gives 24013 months,
    // which is 2001-02, and month 0 gives the December before.
    const i64 months = year * 12 + (month - 1);
    const i64 y = FloorDiv(months, 12);
    const i64 m = months - y * 12 + 1;
    // Days and seconds roll over too. Day 0 is the last day of the previous month, and seconds
    // past a day add whole days.
    const i64 serial = DaysFromCivil(y, m, 1) + (day - 1) - kOleEpoch + FloorDiv(secs, kDaySecs);
    // The range is checked only after rolling over; the caller chooses the error number.
    if (serial < kMinDay || serial > kMaxDay) throw Error(error);
    return FromDaySecs(serial, secs - FloorDiv(secs, kDaySecs) * kDaySecs);
}

// The language reads a one- or two-digit year inside 1930-2029.
i64 WindowYear(i64 y) { return y < 30 ? 2000 + y : 1900 + y; }

std::string Pad(int v, std::size_t width) {
    std::string s = std::to_string(v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

// An empty word never matches, so an empty locale designator is passed over.
bool StartsWithNoCase(const std::string& s, std::size_t i, const std::string& word) {
    if (word.empty() || i + word.size() > s.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (UCaseChar(s[i + k]) != UCaseChar(word[k])) return false;
    }
    return true;
}

Locale& LocaleStore() {
    static Locale locale;
    return locale;
}

// ---- reading dates -------------------------------------------------------------------------------

struct Token {
    enum Kind { Number, DateSep, TimeSep, Am, Pm } kind;
    i64 value = 0;  // a number's value, a separator's character
    std::size_t digits = 0;
};

// Returns nothing on any character other than digits, separators, blanks, tabs, commas or a
// designator.
std::optional<std::vector<Token>> Tokenize(const std::string& s, const Locale& loc) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
        } else if (c >= '0' && c <= '9') {
            Token t{Token::Number};
            for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
                // Ten or more digits reject the text, so every value stays below 10^9.
                if (++t.digits > 9) return std::nullopt;
                t.value = t.value * 10 + (s[i] - '0');
            }
            out.push_back(t);
        } else if (c == '/' || c == '-' || c == '.') {
            // The separator's character is kept as its value, so a trailing '.' can be recognised
            // later.
            out.push_back({Token::DateSep, c});
            ++i;
        } else if (c == ':') {
            out.push_back({Token::TimeSep});
            ++i;
        } else {
            // The locale's designators first (they may hold dots), then the usual ones.
            const std::pair<std::string, Token::Kind> words[] = {{loc.am, Token::Am}, {loc.pm, Token::Pm},
                                                                 {"AM", Token::Am},  {"PM", Token::Pm},
                                                                 {"A", Token::Am},   {"P", Token::Pm}};
            bool matched = false;
            for (const auto& [word, kind] : words) {
                if (!StartsWithNoCase(s, i, word)) continue;
                const std::size_t after = i + word.size();
                // "a" must not be the start of a longer word such as "april".
                if (after < s.size() && UCaseChar(s[after]) != LCaseChar(s[after])) continue;
                out.push_back({kind});
                i = after;
                matched = true;
                break;
            }
            if (!matched) return std::nullopt;
        }
    }
    return out;
}

// The order of month, day and year in the locale's short date.
std::string DateOrder(const Locale& loc) {
    std::string order;
    bool quoted = false;
    for (char c : loc.shortDate) {
        // Text between single quotes is skipped, so letters in literal text do not count.
        if (c == '\'') quoted = !quoted;
        if (quoted) continue;
        if ((c == 'M' || c == 'd' || c == 'y') && order.find(c) == std::string::npos) order += c;
    }
    // For example, "dd.MM.yyyy" gives "dMy". A pattern that lacks one of the three letters falls
    // back to month, day, year.
    return order.size() == 3 ? order : "Mdy";
}

std::optional<Date> ParseDate(const std::string& s) {
    const Locale& loc = CurrentLocale();
    const auto tokens = Tokenize(s, loc);
    if (!tokens || tokens->empty()) return std::nullopt;
    const std::vector<Token>& t = *tokens;
    const std::size_t n = t.size();

    // The time: a number followed by ':' (h:mm or h:mm:ss), or an hour with a designator alone.
    std::size_t ts = n, te = n;
    // The time starts at the first number that a ':' or a designator follows.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (t[i].kind != Token::Number) continue;
        if (t[i + 1].kind == Token::TimeSep || t[i + 1].kind == Token::Am || t[i + 1].kind == Token::Pm) {
            ts = i;
            break;
        }
    }
    i64 secs = 0;
    bool hasTime = false;
    if (ts < n) {
        i64 hms[3] = {t[ts].value, 0, 0};
        std::size_t parts = 1;
        te = ts + 1;
        // Reads at most hours, minutes and seconds; minutes and seconds may have at most two
        // digits.
        while (te + 1 < n && parts < 3 && t[te].kind == Token::TimeSep && t[te + 1].kind == Token::Number) {
            if (t[te + 1].digits > 2) return std::nullopt;
            hms[parts++] = t[te + 1].value;
            te += 2;
        }
        // A ':' left over, after a fourth part or with no number after it, rejects the text.
        if (te < n && t[te].kind == Token::TimeSep) return std::nullopt;
        std::optional<Token::Kind> designator;
        if (te < n && (t[te].kind == Token::Am || t[te].kind == Token::Pm)) designator = t[te++].kind;
        else if (ts > 0 && (t[ts - 1].kind == Token::Am || t[ts - 1].kind == Token::Pm)) designator = t[--ts].kind;
        // A bare number counts as a time only with a designator, as in "3 PM".
        if (parts == 1 && !designator) return std::nullopt;
        if (hms[1] > 59 || hms[2] > 59) return std::nullopt;
        if (designator) {
            if (hms[0] > 12) return std::nullopt;
            // 12 AM gives 0, 12 PM gives 12, and 3 PM gives 15.
            hms[0] = hms[0] % 12 + (*designator == Token::Pm ? 12 : 0);
        } else if (hms[0] > 23) {
            return std::nullopt;
        }
        secs = hms[0] * 3600 + hms[1] * 60 + hms[2];
        hasTime = true;
    }

    // What is left is the date, all on one side of the time.
    std::vector<Token> date;
    // The date must lie wholly before or wholly after the time: "1/2 3:00 4" is rejected.
    if (ts > 0 && te < n) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < ts || i >= te) date.push_back(t[i]);
    }
    if (date.empty()) {
        if (!hasTime) return std::nullopt;
        // A time alone falls on day 0, which is 1899-12-30.
        return FromDaySecs(0, secs);
    }
    std::vector<Token> numbers;
    // A separator is accepted only after a number, so a date cannot start with one or hold two in
    // a row.
    bool wantNumber = true;
    for (const Token& k : date) {
        if (k.kind == Token::Number) {
            numbers.push_back(k);
            wantNumber = false;
        } else if (k.kind == Token::DateSep && !wantNumber) {
            wantNumber = true;
        } else {
            return std::nullopt;
        }
    }
    // Some short dates end in a dot ("13.12.1999."); no other separator may end a date.
    if (wantNumber && date.back().value != '.') return std::nullopt;
    if (numbers.size() < 2 || numbers.size() > 3) return std::nullopt;

    i64 y = 0, m = 0, d = 0;
    std::size_t yDigits = 4;
    // Three numbers whose first has three or more digits are year, month and day in any locale, as
    // in "2024-03-05".
    if (numbers.size() == 3 && numbers[0].digits >= 3) {
        y = numbers[0].value, m = numbers[1].value, d = numbers[2].value;
        yDigits = numbers[0].digits;
    } else {
        std::string order = DateOrder(loc);
        if (numbers.size() == 2) {
            // With two numbers the year leaves the order and comes from the current date.
            order.erase(order.find('y'), 1);
            y = Year(Now());
        }
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const i64 v = numbers[i].value;
            if (order[i] == 'M') m = v;
            if (order[i] == 'd') d = v;
            if (order[i] == 'y') y = v, yDigits = numbers[i].digits;
        }
    }
    // "3/5/29" gives 2029, and "3/5/30" gives 1930.
    if (yDigits <= 2) y = WindowYear(y);
    // The day is checked against its month, so "2/30/2024" fails rather than rolling into March.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(static_cast<int>(y), static_cast<int>(m))) {
        return std::nullopt;
    }
    return FromParts(y, m, d, secs, kErrTypeMismatch);
}

}  // namespace

const Locale& CurrentLocale() { return LocaleStore(); }
void SetLocale(const Locale& locale) { LocaleStore() = locale; }

Date Now() { return Date{CurrentClock().NowDate()}; }

Date Today() { return Date{std::trunc(Now().value)}; }

// The time of day is put on day 0, after the same rounding that ToDaySecs does.
Date TimeOfDay() { return FromDaySecs(0, ToDaySecs(Now()).secs); }

Date DateSerial(long year, long month, long day) {
    // Beyond these no date in range can come out, and the arithmetic below stays far from overflow.
    if (std::labs(year) > 1000000 || std::labs(month) > 100000000 || std::labs(day) > 100000000) {
        throw Error(kErrInvalidCall);
    }
    // Only years 0 to 99 are windowed; negative years are passed on as they are.
    const i64 y = (year >= 0 && year < 100) ? WindowYear(year) : year;
    return FromParts(y, month, day, 0, kErrInvalidCall);
}

Date TimeSerial(long hour, long minute, long second) {
    if (std::labs(hour) > 100000000 || std::labs(minute) > 100000000 || std::labs(second) > 100000000) {
        throw Error(kErrInvalidCall);
    }
    // Values roll over: TimeSerial(25, 0, 0) gives day 1 at 01:00, and TimeSerial(0, 0, -1) gives
    // day -1 at 23:59:59.
    const i64 secs = static_cast<i64>(hour) * 3600 + static_cast<i64>(minute) * 60 + second;
    const i64 day = FloorDiv(secs, kDaySecs);
    if (day < kMinDay || day > kMaxDay) throw Error(kErrInvalidCall);
    return FromDaySecs(day, secs - day * kDaySecs);
}

int Year(Date d) { return Decompose(d).year; }
int Month(Date d) { return Decompose(d).month; }
int Day(Date d) { return Decompose(d).day; }
int Hour(Date d) { return Decompose(d).hour; }
int Minute(Date d) { return Decompose(d).minute; }
int Second(Date d) { return Decompose(d).second; }

int Weekday(Date d) {
    // 1899-12-30 was a Saturday (7).
    const i64 day = ToDaySecs(d).day;
    // Counts weekdays from the Saturday of day 0 with a positive remainder. Day 0 gives 7, and day
    // 1 gives 1, Sunday.
    return static_cast<int>(day + 6 - FloorDiv(day + 6, 7) * 7) + 1;
}

std::string Format(Date d, const std::string& pattern) {
    const Parts p = Decompose(d);
    const Locale& loc = CurrentLocale();
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            // Text in single quotes is copied as it is; a quote that is never closed runs to the
            // end of the pattern.
            const std::size_t close = pattern.find('\'', i + 1);
            const std::size_t end = close == std::string::npos ? pattern.size() : close;
            out.append(pattern, i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // Matches "AM/PM" in any letter case. A lower-case 'a' in front writes the locale's
        // designator in lower case.
        if (StartsWithNoCase(pattern, i, "AM/PM")) {
            const std::string& word = p.hour < 12 ? loc.am : loc.pm;
            out += pattern[i] == 'a' ? LCase(word) : word;
            i += 5;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // A single letter writes no padding, and a run of two or more pads to two digits. For 'y',
        // one or two letters give the last two digits of the year, and more give four, as in
        // "0100".
        const std::size_t w = run >= 2 ? 2 : 1;
        switch (c) {
            case 'd': out += Pad(p.day, w); break;
            case 'M': out += Pad(p.month, w); break;
            case 'y': out += run <= 2 ? Pad(p.year % 100, 2) : Pad(p.year, 4); break;
            case 'h': out += Pad(p.hour % 12 == 0 ? 12 : p.hour % 12, w); break;
            case 'H': out += Pad(p.hour, w); break;
            case 'm': out += Pad(p.minute, w); break;
            case 's': out += Pad(p.second, w); break;
            case 't': out += p.hour < 12 ? loc.am : loc.pm; break;
            // Any other character is copied as often as it was repeated.
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

std::string CStr(Date d) {
    const DaySecs ds = ToDaySecs(d);
    const Locale& loc = CurrentLocale();
    // Day 0 shows the time alone, and midnight shows the date alone, so a date exactly at
    // 1899-12-30 00:00:00 is written as a time.
    if (ds.day == 0) return Format(d, loc.longTime);
    if (ds.secs == 0) return Format(d, loc.shortDate);
    return Format(d, loc.shortDate) + " " + Format(d, loc.longTime);
}

Date CDate(const std::string& s) {
    const auto d = ParseDate(s);
    if (!d) throw Error(kErrTypeMismatch);
    return *d;
}

bool IsDate(const std::string& s) { return ParseDate(s).has_value(); }

}  // namespace vb
