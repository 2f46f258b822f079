#pragma once
// Failure reports and the log facility.
//
// A check that fails records its location with SetAssertLocation and then
// calls AssertReport (the TVK_REPORT macro does both). While the one
// LogFacility exists a report is fatal: its text goes to the facility's
// callback, the process exits with code 66 and the text is shown in a box
// titled "assert_fatal" (stderr when boxes are off). Without a facility a
// report returns -1 at once and the caller must return its own failure value.
#include <cstdarg>
#include <cstddef>

namespace tvk {

// The application's log object. The facility only hands it back to its
// callback; the application decides what, if anything, it writes.
class CLog {
public:
    virtual ~CLog() = default;
    virtual int Open(const char* fileName) = 0;
    virtual int Write(const char* text) = 0;
    virtual int Printf(const char* format, ...) = 0;
    // `level` selects the log level, `channel` the channel (0 for reports).
    virtual int PrintfLevel(int level, int channel, const char* format, ...) = 0;
    virtual int Flush() = 0;
    virtual int Close(int flags) = 0;
    virtual int SetChannelOption(int channel, int value) = 0;
};

// Receives every report text; `kind` is 2 for the reports of this library.
// The result is ignored.
using LogCallback = int (*)(unsigned kind, const char* text, CLog* log);

class LogFacility {
public:
    // Becomes the single instance. A second facility while one exists is a
    // fatal report. `versionTitle` and `firstFilterWord` are copied; either
    // may be null.
    LogFacility(CLog* log, LogCallback callback, const char* versionTitle, const char* firstFilterWord);
    ~LogFacility();
    LogFacility(const LogFacility&) = delete;
    LogFacility& operator=(const LogFacility&) = delete;

    // Keeps a copy of `word` for the facility's lifetime. Null is ignored.
    void AddFilter(const char* word);

    // Null when no facility exists.
    static LogFacility* GetInstance();

    const char* GetVersionTitle() const { return version; }  // null when none was given
    CLog* GetLog() const { return log; }
    int GetFilterCount() const { return filterCount; }
    const char* GetFilter(int index) const;  // null outside 0..count-1
    const char* GetFile() const { return file; }
    int GetLine() const { return line; }

private:
    friend void SetAssertLocation(const char* file, int line);
    friend int VAssertReport(const char* format, va_list args);

    CLog* log;
    LogCallback callback;
    char* version = nullptr;
    const char* file = nullptr;  // not owned
    int line = -1;
    char** filters = nullptr;
    int filterCount = 0;
};

// Stores the location of the next report in the facility; ignored without one.
void SetAssertLocation(const char* file, int line);

// Returns -1 when no facility exists; otherwise never returns (exit code 66).
int AssertReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
int VAssertReport(const char* format, va_list args);

// Writes the formatted text (cut to 1,023 characters) to the facility's log:
// the note of a failure the program goes on after, such as a damaged file
// that is skipped. Nothing happens without a facility or a log.
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The first 1,023 characters of the last fatal report (what the exit box
// shows); empty until a report is made while a facility exists.
const char* GetLastReportText();

}  // namespace tvk

// Records this source location and reports. Evaluates to -1 when no facility
// exists, so callers can go on to return their failure value.
#define TVK_REPORT(...) (::tvk::SetAssertLocation(__FILE__, __LINE__), ::tvk::AssertReport(__VA_ARGS__))
