/*
 * Checks the date functions against serials that count days from serial 0, with the time of day as
 * the fraction. The fixture installs a VirtualClock before each test, so Now, Today and the year
 * that CDate fills in all come from it. Afterwards it removes the clock and restores the default
 * Locale, because SetLocale changes what CStr prints and CDate reads for the whole process. The
 * tests go from DateSerial and the parts of a date, through CStr and Format, to CDate and IsDate,
 * and end with round trips under several locales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/vb/Clock.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"

namespace {

// Every test leaves the process with the default locale and the system clock.
class Dates : public ::testing::Test {
protected:
    void SetUp() override { vb::SetCurrentClock(&clock_); }
    void TearDown() override {
        vb::SetCurrentClock(nullptr);
        vb::SetLocale(vb::Locale{});
    }
    // 46027 whole days past serial 0 plus 0.375 of a day, which is nine hours.
    vb::VirtualClock clock_{46027.375};  // 2026-01-05 09:00:00
};

// Adds the TimeSerial fraction to the DateSerial day number, giving one serial for a date and a
// time.
vb::Date At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return vb::Date{vb::DateSerial(y, mo, d).value + vb::TimeSerial(h, mi, s).value};
}

TEST_F(Dates, SerialsMatchTheOleCalendar) {
    struct Case {
        long y, m, d;
        double serial;
    };
    // Months and days outside their ranges roll into neighbouring months and years. Years 0 to 29
    // read as 2000 to 2029 and 30 to 99 as 1930 to 1999, as the rows for 29 and 30 show.
    const Case cases[] = {
        {1899, 12, 30, 0},   {1900, 1, 1, 2},       {1999, 12, 13, 36507}, {2026, 1, 5, 46027},
        {100, 1, 1, -657434}, {9999, 12, 31, 2958465}, {2000, 2, 29, 36585},
        {2020, 13, 1, 44197},  // month 13 rolls into the next year: 2021-01-01
        {2020, 3, 0, 43890},   // day 0 is the last day of the month before: 2020-02-29
        {2020, 0, 1, 43800},   // month 0 is December of the year before
        {99, 1, 1, 36161},     // two-digit years read inside 1930-2029: 1999-01-01
        {29, 1, 1, 47119},     // 2029-01-01
        {30, 1, 1, 10959},     // 1930-01-01
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::DateSerial(c.y, c.m, c.d).value, c.serial) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_DOUBLE_EQ(vb::TimeSerial(6, 0, 0).value, 0.25);
    EXPECT_DOUBLE_EQ(vb::TimeSerial(0, 90, 0).value, 1.5 / 24);
    EXPECT_DOUBLE_EQ(vb::TimeSerial(25, 0, 0).value, 1 + 1.0 / 24);
    // Each raises invalid call. Years 10000 and -5 lie outside the calendar. Year 100 with month 0
    // and day 0 rolls back before serial -657434, and 99 + 1 keeps it from reading as a two-digit
    // year. A day of 400000000 carries far past the last serial.
    for (const auto& c :
         {std::tuple{10000L, 1L, 1L}, {99L + 1, 0L, 0L}, {-5L, 1L, 1L}, {2000L, 1L, 400000000L}}) {
        const auto [y, m, d] = c;
        // TryStep runs the lambda and returns the number of the vb::Error it raises.
        EXPECT_EQ(vb::TryStep([&c] { vb::DateSerial(std::get<0>(c), std::get<1>(c), std::get<2>(c)); }),
                  vb::kErrInvalidCall)
            << y << " " << m << " " << d;
    }
}

TEST_F(Dates, PartsOfADate) {
    const vb::Date d = At(2026, 1, 5, 13, 4, 59);
    EXPECT_EQ(vb::Year(d), 2026);
    EXPECT_EQ(vb::Month(d), 1);
    EXPECT_EQ(vb::Day(d), 5);
    EXPECT_EQ(vb::Hour(d), 13);
    EXPECT_EQ(vb::Minute(d), 4);
    EXPECT_EQ(vb::Second(d), 59);
    // With Monday as 2 the week starts with Sunday as 1, so serial 0 is a Saturday (7) and serial
    // -1 a Friday (6).
    EXPECT_EQ(vb::Weekday(d), 2);  // a Monday
    EXPECT_EQ(vb::Weekday(vb::Date{0}), 7);
    EXPECT_EQ(vb::Weekday(vb::Date{-1}), 6);
    // Before 1899-12-30 the fraction still counts forward: -1.25 is 1899-12-29 06:00.
    const vb::Date early{-1.25};
    EXPECT_EQ(vb::Day(early), 29);
    EXPECT_EQ(vb::Hour(early), 6);
    // Half a second before midnight rounds into the next day.
    const vb::Date late{vb::DateSerial(2020, 12, 31).value + (86400 - 0.4) / 86400};
    EXPECT_EQ(vb::Year(late), 2021);
    EXPECT_EQ(vb::Hour(late), 0);
}

TEST_F(Dates, NowComesFromTheClock) {
    EXPECT_EQ(vb::Now().value, 46027.375);
    // Advance takes milliseconds: 90 × 60 × 1000 moves 09:00 to 10:30.
    clock_.Advance(90 * 60 * 1000);
    // Today has no fraction, so only the date prints; TimeOfDay has no whole days, so only the
    // time prints.
    EXPECT_EQ(vb::CStr(vb::Now()), "1/5/2026 10:30:00 AM");
    EXPECT_EQ(vb::CStr(vb::Today()), "1/5/2026");
    EXPECT_EQ(vb::CStr(vb::TimeOfDay()), "10:30:00 AM");
}

TEST_F(Dates, CStrUsesShortDateAndLongTime) {
    struct Case {
        vb::Date d;
        const char* text;
    };
    // CStr leaves out the time when the fraction is zero and the date when the whole part is zero;
    // serial 0 has both zero and prints as midnight.
    const Case cases[] = {
        {At(1999, 12, 13), "12/13/1999"},
        {At(1999, 12, 13, 14, 5, 9), "12/13/1999 2:05:09 PM"},
        {At(2026, 1, 5, 0, 0, 1), "1/5/2026 12:00:01 AM"},
        {At(2026, 1, 5, 12, 0, 0), "1/5/2026 12:00:00 PM"},
        {vb::TimeSerial(9, 30, 0), "9:30:00 AM"},
        {vb::Date{0}, "12:00:00 AM"},
        {vb::Date{-1.25}, "12/29/1899 6:00:00 AM"},
        {At(100, 1, 1), "1/1/0100"},  // "yyyy" always gives four digits
        {At(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::CStr(c.d), c.text) << c.d.value;
    }
    // NaN, a huge value, and serials before year 100 or after year 9999 raise overflow instead of
    // printing.
    for (double bad : {std::nan(""), 1e300, -700000.0, 2958466.0}) {
        EXPECT_EQ(vb::TryStep([&] { vb::CStr(vb::Date{bad}); }), vb::kErrOverflow) << bad;
    }
}

TEST_F(Dates, FormatPictures) {
    const vb::Date d = At(2005, 3, 7, 8, 9, 5);
    struct Case {
        const char* pattern;
        const char* text;
    };
    // Case tells month (M) from minute (m), and H counts 0 to 23 while h counts 1 to 12. am/pm
    // keeps the pattern's case while tt prints upper case. Quoted text is copied, and an unclosed
    // quote copies the rest.
    const Case cases[] = {
        {"d/M/yy", "7/3/05"},           {"dd.MM.yyyy", "07.03.2005"},     {"yyyy-MM-dd HH:mm:ss", "2005-03-07 08:09:05"},
        {"h:mm am/pm", "8:09 am"},      {"hh:mm tt", "08:09 AM"},          {"'d' d", "d 7"},
        {"H", "8"},                     {"", ""},                          {"'unterminated", "unterminated"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::Format(d, c.pattern), c.text) << c.pattern;
    }
}

TEST_F(Dates, CDateReadsDatesAndTimes) {
    struct Case {
        const char* text;
        vb::Date d;
    };
    // The reader accepts extra blanks, PM in either case, and '-' or '/' between fields. A
    // four-digit year may come first, and two-digit years are allowed. A missing year comes from
    // the clock, a time alone becomes a fraction of day 0, a lone a stands for AM, and the time
    // may stand before or after the date.
    const Case cases[] = {
        {"12/13/1999", At(1999, 12, 13)},
        {"12/13/1999 2:05:09 PM", At(1999, 12, 13, 14, 5, 9)},
        {"  12/13/1999   2:05:09 pm ", At(1999, 12, 13, 14, 5, 9)},
        {"12-13-1999", At(1999, 12, 13)},
        {"1999-12-13", At(1999, 12, 13)},
        {"1999-12-13 14:05", At(1999, 12, 13, 14, 5)},
        {"12/13/99", At(1999, 12, 13)},
        {"1/1/29", At(2029, 1, 1)},
        {"1/1/0100", At(100, 1, 1)},
        {"12/13", At(2026, 12, 13)},  // the current year
        {"9:30", vb::TimeSerial(9, 30, 0)},
        {"9:30:15 AM", vb::TimeSerial(9, 30, 15)},
        {"12:00:00 AM", vb::Date{0}},
        {"12:30 PM", vb::TimeSerial(12, 30, 0)},
        {"9 PM", vb::TimeSerial(21, 0, 0)},
        {"9a", vb::TimeSerial(9, 0, 0)},
        {"23:59:59", vb::TimeSerial(23, 59, 59)},
        {"2:05 PM 12/13/1999", At(1999, 12, 13, 14, 5)},
        {"9:30 1/2", At(2026, 1, 2, 9, 30)},
        {"2/29/2000", At(2000, 2, 29)},
        {"12/29/1899 6:00:00 AM", vb::Date{-1.25}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(vb::IsDate(c.text)) << c.text;
        EXPECT_EQ(vb::CDate(c.text), c.d) << c.text;
    }
}

TEST_F(Dates, TextThatIsNotADateRaisesError13) {
    // These fail for fields out of range (month 13, February 30, February 29 in 1900, month or day
    // 0, year 10000, hour 24, minute or second 60, 13 PM). They also fail for a three-digit year,
    // too many or empty fields, a time inside the date, PM without a time, words, a field too long
    // to read, or two dates.
    for (const char* text : {"", "   ", "abc", "12", "13/1/2000", "2/30/2001", "2/29/1900", "0/1/2000", "1/0/2000",
                             "1/1/10000", "1/1/099", "24:00", "12:60", "1:2:60", "13:00 PM", "1:2:3:4", "1/2/3/4",
                             "1//2/2000", "/1/2/2000", "1/2/", "1/2/9:30", "1/2/2000 PM", "april", "1 2 3 x", "12:",
                             "99999999999/1/1", "1/1/2000 9:30 1/2/2000"}) {
        EXPECT_FALSE(vb::IsDate(text)) << text;
        // Whatever IsDate rejects makes CDate raise type mismatch instead of returning a value.
        EXPECT_EQ(vb::TryStep([&] { vb::CDate(text); }), vb::kErrTypeMismatch) << text;
    }
}

TEST_F(Dates, CStrAndCDateRoundTripToTheSecond) {
    std::vector<vb::Date> dates = {vb::Date{0},        vb::TimeSerial(23, 59, 59), At(1999, 12, 13),
                                   At(2026, 1, 5, 9),  At(100, 1, 1, 0, 0, 1),     At(9999, 12, 31, 23, 59, 59),
                                   vb::Date{-1.25},    vb::Date{-657434.5}};
    // A sub-second fraction comes back as the rounded second.
    const vb::Date fractional{46027.375 + 0.6 / 86400};
    // CStr rounds 0.6 s past 09:00:00 up to 09:00:01, and reading that back gives the rounded
    // second.
    EXPECT_EQ(vb::CDate(vb::CStr(fractional)), At(2026, 1, 5, 9, 0, 1));

    // german and iso set both the date and the time picture; british sets only the date, so it
    // keeps the default long time.
    vb::Locale german;
    german.shortDate = "dd.MM.yyyy";
    german.longTime = "HH:mm:ss";
    vb::Locale iso;
    iso.shortDate = "yyyy-MM-dd";
    iso.longTime = "HH:mm:ss";
    vb::Locale british;
    british.shortDate = "dd/MM/yyyy";
    for (const vb::Locale& loc : {vb::Locale{}, german, iso, british}) {
        vb::SetLocale(loc);
        for (const vb::Date& d : dates) {
            // Every date must come back exactly, including the serials below 0.
            EXPECT_EQ(vb::CDate(vb::CStr(d)), d) << loc.shortDate << " " << vb::CStr(d);
        }
    }
    vb::SetLocale(german);
    EXPECT_EQ(vb::CStr(At(1999, 12, 13, 14, 5, 9)), "13.12.1999 14:05:09");
    EXPECT_EQ(vb::CDate("13.12.1999"), At(1999, 12, 13));
    // A trailing period after the german date is still read.
    EXPECT_EQ(vb::CDate("13.12.1999."), At(1999, 12, 13));
    vb::SetLocale(british);
    // Under dd/MM/yyyy the first field is the day, so 01/02/2000 is the first of February.
    EXPECT_EQ(vb::CDate("01/02/2000"), At(2000, 2, 1));
    EXPECT_FALSE(vb::IsDate("12/13/1999"));  // month 13 under day/month/year
}

}  // namespace
