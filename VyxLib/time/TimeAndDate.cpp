/*
 * Turns one stored count of game seconds into dates, display texts and seasonal values, each
 * worked out anew when asked for. Orin dates go through the C library's UTC calendar, while Veskar
 * dates are divided out of fixed sol and year lengths. Queries that take a game time pass it
 * through Resolve, directly or by way of GetVeskarDate. The format methods fill a date record
 * first and hand it to WriteDate, which adds the month's name.
 */
#include "VyxLib/time/TimeAndDate.h"

#include <cmath>
#include <limits>
#include <vector>

#include "VyxLib/texts/RichTextStyle.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/core/strings/StringUtils.h"

namespace {

// The Orin calendar is the C library's UTC calendar 80 years on.
constexpr int kOrinYearOffset = 1980;  // added to the library's years since 1900
// The library's 1 January 1970 is a Thursday, 4, and 4 + 2 gives 6, Saturday.
constexpr int kOrinWeekdayShift = 2;   // 1 January 2050 is a Saturday

constexpr int64_t kVeskarEpoch = 20574000;
constexpr int64_t kSolSeconds = 88775;
constexpr int64_t kVeskarYearSeconds = 335 * kSolSeconds;
constexpr int kVeskarEpochYear = 2054;
// 35 seconds shorter than a sol, so days counted with it drift away from the calendar's sols.
constexpr int32_t kRuleDaySeconds = 88740;
constexpr int kMonthsPerYear = 12;

struct SCurvePoint {
    int32_t time;
    int value;
};

// Times must rise strictly in both curves: FindSegment stops at the first later point and divides
// by the gap between neighbours.
constexpr SCurvePoint kDistance[] = {{-7862400, 384}, {86400, 299},    {7948800, 173},  {14256000, 88},
                                     {20563200, 57},  {27475200, 120}, {34387200, 220}, {43027200, 343},
                                     {51667200, 399}, {59529600, 370}, {67478400, 277}};
// Values must alternate between 0 and a solstice, because GetSeasonTilt picks the shape of the
// wave by whether a segment starts at 0.
constexpr SCurvePoint kTilt[] = {{-7862400, -25}, {7948800, 0},    {20563200, 25},
                                 {34387200, 0},   {51667200, -25}, {67478400, 0}};

// Where `time` falls on `curve`: the points before and after it, or, before
// the first point and from the last one on, that point twice.
struct SCurveSegment {
    const SCurvePoint* before;
    const SCurvePoint* after;
    double fraction;  // of the way from before to after
};

template <size_t N>
SCurveSegment FindSegment(const SCurvePoint (&curve)[N], int32_t time)
{
    // Ends at the first point later than `time`. A time equal to a point's starts that point's
    // segment, with fraction 0.
    size_t next = 0;
    while (next < N && curve[next].time <= time) ++next;
    if (next == 0) return {&curve[0], &curve[0], 0.0};
    if (next == N) return {&curve[N - 1], &curve[N - 1], 0.0};
    const SCurvePoint& a = curve[next - 1];
    const SCurvePoint& b = curve[next];
    return {&a, &b, double(time - a.time) / double(b.time - a.time)};
}

int32_t ClampToCount(int64_t seconds)
{
    if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}

// The localised month name of `month` (0-based), "Month" when the list is short.
tvk::CWString MonthName(int month)
{
    std::vector<tvk::CMLString> names;
    jrx::LocalizeString("ID_MONTH_OF_YEAR", "Globe").SplitWide(names, kRichTextLineBreakWide);
    // The size test also guards the index below; names beyond the twelfth are ignored.
    if (names.size() < kMonthsPerYear || month < 0 || month >= kMonthsPerYear) return tvk::CWString(u"Month");
    return names[static_cast<size_t>(month)].GetWide();
}

// Formats year, month name, day, hour and minute (`date.tm_mon` 1 to 12);
// a format may stop after the day.
void WriteDate(tvk::CMLString& text, const char16_t* format, int year, const std::tm& date)
{
    tvk::CWString line;
    // The temporary month name lives until this call ends, which keeps its CStr pointer valid
    // while the line is formatted.
    line.FormatRaw(format, year, MonthName(date.tm_mon - 1).CStr(), date.tm_mday, date.tm_hour, date.tm_min);
    text.SetWide(line);
}

}  // namespace

void CTimeAndDate::GetOrinDate(std::tm& date) const
{
    const time_t seconds = time;
    gmtime_r(&seconds, &date);
    // The library counts years from 1900, so game second 0 has 70 here and becomes 2050.
    date.tm_year += kOrinYearOffset;
    date.tm_mon += 1;
    date.tm_wday = (date.tm_wday + kOrinWeekdayShift) % 7;
    date.tm_isdst = 0;
}

// Doesn't take what GetOrinDate fills in: 1980 must first come off the year and 1 off the month,
// as SetOrinDate does.
int32_t CTimeAndDate::GetTimeFromOrinDate(std::tm& date)
{
    date.tm_isdst = 0;
    return ClampToCount(static_cast<int64_t>(timegm(&date)));
}

int32_t CTimeAndDate::SetOrinDate(int hour, int minute, int second, int day, int month, int year)
{
    std::tm date{};
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_sec = second;
    date.tm_mday = day;
    date.tm_mon = month - 1;
    date.tm_year = year - kOrinYearOffset;
    // Fields out of range roll over in timegm: 32 January becomes 1 February.
    time = GetTimeFromOrinDate(date);
    return time;
}

void CTimeAndDate::GetVeskarDate(std::tm& date, int32_t gameTime) const
{
    // Widened to 64 bits first, as the smallest counts would overflow an int32_t here.
    const int64_t sinceEpoch = static_cast<int64_t>(Resolve(gameTime)) - kVeskarEpoch;
    int64_t years = sinceEpoch / kVeskarYearSeconds;
    // Division truncates toward zero, so a time before the epoch needs one year less to make
    // `rest` positive. Game second 0 is 20,574,000 before the epoch: year -1, rest 9,165,625,
    // which is sol 103 and 21,800 seconds, or 2053, month 4, day 21, 06:03:20.
    if (sinceEpoch % kVeskarYearSeconds < 0) --years;
    int64_t rest = sinceEpoch - years * kVeskarYearSeconds;
    const int sol = static_cast<int>(rest / kSolSeconds);
    rest -= sol * kSolSeconds;
    // Reaches 24 late in a sol, which lasts 24 h 39 min 35 s.
    date.tm_hour = static_cast<int>(rest / 3600);
    date.tm_min = static_cast<int>(rest % 3600 / 60);
    date.tm_sec = static_cast<int>(rest % 60);
    // Month 1 has 28 sols, month 2 only 27, every later month 28.
    if (sol < 28) {
        date.tm_mon = 1;
        date.tm_mday = sol + 1;
    } else if (sol < 55) {
        date.tm_mon = 2;
        // Sols 28 to 54 become days 1 to 27.
        date.tm_mday = sol - 27;
    } else {
        // Month 3 starts at sol 55; the last sol, 334, gives 279 / 28 + 3 = 12 and day 28.
        date.tm_mon = (sol - 55) / 28 + 3;
        date.tm_mday = (sol - 55) % 28 + 1;
    }
    date.tm_year = static_cast<int>(years) + kVeskarEpochYear;
    date.tm_yday = sol;
    date.tm_isdst = 0;
}

// Counts from game second 0, not from the Veskar epoch.
int32_t CTimeAndDate::GetVeskarDay() const { return time / kRuleDaySeconds; }

// Can be 24, since a rule day is 39 minutes longer than 24 hours.
int32_t CTimeAndDate::GetVeskarDayHour() const { return time % kRuleDaySeconds / 3600; }

int CTimeAndDate::GetOrinVeskarDistance(int32_t gameTime) const
{
    const SCurveSegment segment = FindSegment(kDistance, Resolve(gameTime));
    const int a = segment.before->value, b = segment.after->value;
    // At game second 0 the fraction is about 0.989 of the way from 384 to 299; 299.92 is cut to
    // 299.
    return static_cast<int>(a + segment.fraction * (b - a));
}

double CTimeAndDate::GetSeasonTilt(int32_t gameTime) const
{
    const SCurveSegment segment = FindSegment(kTilt, Resolve(gameTime));
    const int a = segment.before->value, b = segment.after->value;
    // A quarter wave per segment: leaving 0 it starts fast, leaving a
    // solstice it starts slowly.
    const double x = segment.fraction * double(1.5708f);
    // Halfway from -25 to 0 the shape is 1 - cos(45°) = 0.293, a tilt of about -17.7; halfway from
    // 0 to 25 it is sin(45°) = 0.707, about 17.7.
    const double shape = a == 0 ? std::sin(x) : 1.0 - std::cos(x);
    return shape * (b - a) + a;
}

void CTimeAndDate::FormatOrinDateTime(tvk::CMLString& text) const
{
    std::tm date{};
    GetOrinDate(date);
    WriteDate(text, u"%04d %s %02d, %02d:%02d", date.tm_year, date);
}

void CTimeAndDate::FormatVeskarDateTime(tvk::CMLString& text, int32_t gameTime) const
{
    std::tm date{};
    GetVeskarDate(date, gameTime);
    WriteDate(text, u"%02d %s %02d, %02d:%02d", date.tm_year - 2000, date);
}

void CTimeAndDate::FormatVeskarDate(tvk::CMLString& text, int32_t gameTime) const
{
    std::tm date{};
    GetVeskarDate(date, gameTime);
    WriteDate(text, u"%02d %s %02d", date.tm_year - 2000, date);
}

int CTimeAndDate::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "TimeAndDate", fieldName, objFlags,
                            jrx::MDSIntegerItemField("time", time));
}
