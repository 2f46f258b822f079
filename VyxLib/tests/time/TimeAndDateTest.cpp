/*
 * Checks the conversions between one signed count of game seconds and two calendars, as well as
 * the distance and tilt curves and the date texts computed from that count. Most cases sit on a
 * boundary or one second beside it, where a rounding error would show. Methods that take a time
 * use the clock's own when it is negative, so negative game times are tested by setting the clock
 * first.
 */
#include "VyxLib/time/TimeAndDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VyxLib/tests/database/TestLocalisation.h"

namespace {

// A game second and the Veskar date expected for it; sol is the day of the year counted from 0.
struct SVeskarCase {
    int32_t time;
    int year, month, day, hour, minute, second, sol;
};

// The dates filled in here hold the full year and months from 1, unlike the usual std::tm, while
// the day of the year still counts from 0 and weekday 6 is Saturday.
TEST(TimeAndDate, OrinDateOfGameSecondZeroIsSaturdayFirstJanuary2050)
{
    CTimeAndDate clock;
    std::tm date{};
    clock.GetOrinDate(date);
    EXPECT_EQ(date.tm_year, 2050);
    EXPECT_EQ(date.tm_mon, 1);
    EXPECT_EQ(date.tm_mday, 1);
    EXPECT_EQ(date.tm_hour, 0);
    EXPECT_EQ(date.tm_wday, 6);
    EXPECT_EQ(date.tm_yday, 0);
    EXPECT_EQ(date.tm_isdst, 0);

    // 20574000 is 238 days of 86400 seconds plus 10800, so it falls on day 238 counted from 0, 27
    // August, at 03:00.
    clock.SetTime(20574000);
    clock.GetOrinDate(date);
    EXPECT_EQ(date.tm_mon, 8);
    EXPECT_EQ(date.tm_mday, 27);
    EXPECT_EQ(date.tm_hour, 3);
}

TEST(TimeAndDate, VeskarDates)
{
    // kEpoch is the first second of Veskar year 2054. A sol of 88775 seconds is 24 h 39 min 35 s,
    // so the hour can reach 24.
    constexpr int32_t kEpoch = 20574000, kSol = 88775;
    // The cases fix a year of 335 sols whose first two months have 28 and 27. Time 0 lies before
    // the epoch and must round down: 232 sols back is 21800 seconds too far, which gives sol 335 -
    // 232 = 103 at 06:03:20.
    const SVeskarCase cases[] = {
        {kEpoch, 2054, 1, 1, 0, 0, 0, 0},
        {kEpoch - 1, 2053, 12, 28, 24, 39, 34, 334},  // the last sol's 88,774th second
        {kEpoch + 54 * kSol, 2054, 2, 27, 0, 0, 0, 54},
        {kEpoch + 55 * kSol, 2054, 3, 1, 0, 0, 0, 55},
        {kEpoch + 334 * kSol + 3723, 2054, 12, 28, 1, 2, 3, 334},
        {kEpoch + 335 * kSol, 2055, 1, 1, 0, 0, 0, 0},
        {0, 2053, 4, 21, 6, 3, 20, 103},
    };
    CTimeAndDate clock;
    for (const SVeskarCase& c : cases) {
        std::tm date{};
        date.tm_wday = 99;
        clock.GetVeskarDate(date, c.time);
        EXPECT_EQ(date.tm_year, c.year) << c.time;
        EXPECT_EQ(date.tm_mon, c.month) << c.time;
        EXPECT_EQ(date.tm_mday, c.day) << c.time;
        EXPECT_EQ(date.tm_hour, c.hour) << c.time;
        EXPECT_EQ(date.tm_min, c.minute) << c.time;
        EXPECT_EQ(date.tm_sec, c.second) << c.time;
        EXPECT_EQ(date.tm_yday, c.sol) << c.time;
        EXPECT_EQ(date.tm_wday, 99) << "left unset";
    }
    clock.SetTime(kEpoch + 55 * kSol);
    std::tm current{};
    clock.GetVeskarDate(current, -1);
    EXPECT_EQ(current.tm_mon, 3) << "a negative time means the clock's own";
}

// A rule day has 88740 seconds, 35 fewer than a sol. Second 88774 is thus still in the first sol
// but already 34 seconds into rule day 1. Days count from 0 and hours have 3600 seconds, so 7259
// seconds into a day is hour 2.
TEST(TimeAndDate, RuleDaysAreShorterThanSols)
{
    CTimeAndDate clock;
    clock.SetTime(88774);
    EXPECT_EQ(clock.GetVeskarDay(), 1);
    EXPECT_EQ(clock.GetVeskarDayHour(), 0);
    clock.SetTime(88740 * 3 + 7200 + 59);
    EXPECT_EQ(clock.GetVeskarDay(), 3);
    EXPECT_EQ(clock.GetVeskarDayHour(), 2);
}

TEST(TimeAndDate, DistanceAndTiltCurves)
{
    // Most rows take the middle of a curve segment, where the formula's fraction is 0.5. The first
    // segment starts at -7862400, before game second zero, so its rows add 7862400 and divide by
    // the full length, 7948800 + 7862400 = 15811200. After the last segment both curves hold their
    // end values.
    const struct {
        int32_t time;
        int distance;
        double tilt;
    } cases[] = {
        {20563200, 57, 25.0},
        {86400, 299, -25.0 + 25.0 * (1.0 - std::cos((86400.0 + 7862400.0) / 15811200.0 * 1.5708f))},
        {(86400 + 7948800) / 2, 236, -25.0 + 25.0 * (1.0 - std::cos((4017600.0 + 7862400.0) / 15811200.0 * 1.5708f))},
        {(7948800 + 20563200) / 2, 88, 25.0 * std::sin(0.5 * 1.5708f)},
        {(20563200 + 34387200) / 2, 120, 25.0 - 25.0 * (1.0 - std::cos(0.5 * 1.5708f))},
        {67478400, 277, 0.0},
        {90000000, 277, 0.0},
    };
    CTimeAndDate clock;
    for (const auto& c : cases) {
        EXPECT_EQ(clock.GetOrinVeskarDistance(c.time), c.distance) << c.time;
        EXPECT_NEAR(clock.GetSeasonTilt(c.time), c.tilt, 1e-4) << c.time;
    }
    // A plain number checks the formula itself: 25 * sin(45 degrees) is about 17.68.
    EXPECT_NEAR(clock.GetSeasonTilt((7948800 + 20563200) / 2), 17.68, 0.01);
    clock.SetTime(20563200);
    EXPECT_EQ(clock.GetOrinVeskarDistance(-1), 57) << "negative: the current time";
    EXPECT_DOUBLE_EQ(clock.GetSeasonTilt(-5), 25.0);
}

TEST(TimeAndDate, DatesBeforeTheCurvesAndBeforeGameSecondZero)
{
    // Negative game times only reach the curves and the Orin calendar
    // through the clock's own time.
    CTimeAndDate clock;
    // One second before the first segment starts, where the curves hold their starting values.
    clock.SetTime(-7862401);
    EXPECT_EQ(clock.GetOrinVeskarDistance(-1), 384);
    EXPECT_DOUBLE_EQ(clock.GetSeasonTilt(-1), -25.0);

    // One day before second zero is Friday 31 December 2049, and SetOrinDate must lead back to the
    // same negative count.
    clock.SetTime(-86400);
    std::tm date{};
    clock.GetOrinDate(date);
    EXPECT_EQ(date.tm_year, 2049);
    EXPECT_EQ(date.tm_mon, 12);
    EXPECT_EQ(date.tm_mday, 31);
    EXPECT_EQ(date.tm_wday, 5);
    EXPECT_EQ(clock.SetOrinDate(0, 0, 0, 31, 12, 2049), -86400);
}

TEST(TimeAndDate, OrinDatesToGameTime)
{
    CTimeAndDate clock;
    clock.SetTime(12345);
    EXPECT_EQ(clock.SetOrinDate(0, 0, 0, 1, 1, 2050), 0);
    EXPECT_EQ(clock.GetTime(), 0);
    // The hour comes first and the day, month and year last, with the month counted from 1. The
    // call both returns the game time and sets the clock to it.
    EXPECT_EQ(clock.SetOrinDate(3, 0, 0, 27, 8, 2050), 20574000);

    // Here the fields follow the std::tm convention, years from 1900 and months from 0, and year
    // 70 is second 0. A date filled in by GetOrinDate therefore does not fit this method as it
    // stands.
    std::tm date{};
    date.tm_year = 70;
    date.tm_mday = 1;
    EXPECT_EQ(CTimeAndDate::GetTimeFromOrinDate(date), 0);

    std::tm overflow{};
    overflow.tm_year = 70;
    overflow.tm_mon = 13;  // February of the next year after normalising
    overflow.tm_mday = 1;
    EXPECT_EQ(CTimeAndDate::GetTimeFromOrinDate(overflow), 31 * 86400 + 365 * 86400);
    EXPECT_EQ(overflow.tm_mon, 1) << "normalised in place";

    // The year 2200 is about 7.3 thousand million seconds after 1970, beyond 32 bits, so the
    // result is held at the limit instead of wrapping.
    std::tm far{};
    far.tm_year = 300;
    far.tm_mday = 1;
    EXPECT_EQ(CTimeAndDate::GetTimeFromOrinDate(far), INT32_MAX) << "the nearest end of the count";
    far.tm_year = -300;
    EXPECT_EQ(CTimeAndDate::GetTimeFromOrinDate(far), INT32_MIN);
}

// Joins the first `count` month names with <BR>, the form of the localised list; 11 leaves out
// December.
std::u16string Months(int count)
{
    static const char16_t* const kNames[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                             u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    std::u16string text;
    for (int i = 0; i < count; ++i) text += (i ? u"<BR>" : u"") + std::u16string(kNames[i]);
    return text;
}

TEST(TimeAndDate, DateTexts)
{
    // With only 11 names the whole list is refused: August and March are in it, yet both calendars
    // write "Month". Veskar years show their last two digits.
    const struct {
        int months;
        const char* orin;
        const char* veskarDateTime;
        const char* veskarDate;
    } cases[] = {
        {12, "2050 Aug 27, 03:00", "54 Mar 01, 00:00", "54 Mar 01"},
        {11, "2050 Month 27, 03:00", "54 Month 01, 00:00", "54 Month 01"},
    };
    for (const auto& c : cases) {
        dbtest::CTestLocalisation texts({{"Globe/ID_MONTH_OF_YEAR", Months(c.months)}});
        CTimeAndDate clock;
        clock.SetTime(20574000);
        tvk::CMLString text;
        clock.FormatOrinDateTime(text);
        EXPECT_EQ(dbtest::Shown(text), c.orin);
        clock.FormatVeskarDateTime(text, 20574000 + 55 * 88775);
        EXPECT_EQ(dbtest::Shown(text), c.veskarDateTime);
        clock.SetTime(20574000 + 55 * 88775);
        clock.FormatVeskarDate(text, -1);
        EXPECT_EQ(dbtest::Shown(text), c.veskarDate);
    }
}

}  // namespace
