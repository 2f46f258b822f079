#pragma once
// The log the application installs: what is written or printed to it goes
// to standard error at once (no log file is made), so the lines of loaders
// that skip a damaged file reach the developer with the file's name.
#include "tvk/report/LogFacility.h"

#include <memory>

class CStderrLog : public tvk::CLog {
public:
    int Open(const char*) override { return 0; }
    int Write(const char* text) override;
    int Printf(const char* format, ...) override;
    // The level and channel are not shown.
    int PrintfLevel(int level, int channel, const char* format, ...) override;
    int Flush() override;
    int Close(int) override { return 0; }
    int SetChannelOption(int, int) override { return 0; }
};

// The log factory. Its arguments (file name, channel table ...) describe a
// log that writes files; the log made here ignores them.
std::unique_ptr<tvk::CLog> CreateLog(const char* logName, const char* logInfo, int channelCount,
                                     const void* channelTable, int mode);
