#pragma once
// The strategic game's clock: one count of game seconds with its Orin and
// Veskar calendar dates, their display texts and the two seasonal
// quantities of the planet (the Orin-Veskar distance and the tilt).
//
// Game second 0 is 1 January 2050 00:00:00 Orin time. Orin dates are the
// proleptic Gregorian dates of the count read as seconds since 1970 UTC,
// 80 years later (the shift keeps leap years aligned); negative counts
// convert through the same calendar. A Veskar sol lasts 88,775 seconds, a
// Veskar year 335 sols; Veskar year 2054 begins at game second 20,574,000.
//
// Date records use the C library's broken-down layout `std::tm`; each
// operation states its own conventions. Main thread only.
#include <cstdint>
#include <ctime>

#include "tvk/strings/MLString.h"

namespace jrx {
class CMDSArchive;
}

class CTimeAndDate {
public:
    virtual ~CTimeAndDate() = default;

    void SetTime(int32_t seconds) { time = seconds; }
    int32_t GetTime() const { return time; }

    // The Orin date of the current time: `tm_year` the full year,
    // `tm_mon` 1 to 12, `tm_wday` 0 (Sunday) to 6, `tm_yday` 0-based,
    // `tm_isdst` 0.
    void GetOrinDate(std::tm& date) const;
    // The game time of `date` in the C library's own convention (`tm_year`
    // the Orin year minus 1980, `tm_mon` 0 to 11) read as UTC; `date` is
    // normalised in place. A date outside the count's range gives the
    // nearest end of the range.
    static int32_t GetTimeFromOrinDate(std::tm& date);
    // Sets the time to the Orin date (month 1 to 12, full year) and returns it.
    int32_t SetOrinDate(int hour, int minute, int second, int day, int month, int year);

    // The Veskar date of `gameTime` (any negative value: the current time):
    // `tm_year` the full year, `tm_mon` 1 to 12, `tm_mday` 1 to 28,
    // `tm_yday` the sol 0 to 334, `tm_isdst` 0; `tm_wday` is left as it was.
    void GetVeskarDate(std::tm& date, int32_t gameTime) const;
    // The day count of the strategic rules: 88,740-second days.
    int32_t GetVeskarDay() const;
    // The hour within that day.
    int32_t GetVeskarDayHour() const;

    // Millions of kilometres between the planets at `gameTime` (negative:
    // the current time), interpolated and truncated.
    int GetOrinVeskarDistance(int32_t gameTime) const;
    // The seasonal tilt in degrees at `gameTime` (negative: the current time).
    double GetSeasonTilt(int32_t gameTime) const;

    // "2050 January 01, 00:00" style texts, month names from "ID_MONTH_OF_YEAR"
    // in "Globe" ("Month" when that text has fewer than twelve names).
    // The strategic windows' design calls this FormatOrinDate.
    void FormatOrinDateTime(tvk::CMLString& text) const;
    // "04 January 01, 00:00": the Veskar year minus 2000 (negative time: current).
    // The design calls this FormatDateTime.
    void FormatVeskarDateTime(tvk::CMLString& text, int32_t gameTime) const;
    // "04 January 01" (negative time: current).
    // The design calls this FormatDate.
    void FormatVeskarDate(tvk::CMLString& text, int32_t gameTime) const;

    // Record "TimeAndDate": the count "time" as an integer item
    // ("ERROR_SIMPLE_TYPE"; another tag fails with -7).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

private:
    int32_t Resolve(int32_t gameTime) const { return gameTime < 0 ? time : gameTime; }

    int32_t time = 0;
};
