#pragma once
// The log the application installs: it accepts every operation and writes
// nothing, so no log file is made.
#include "tvk/report/LogFacility.h"

#include <memory>

class CNullLog : public tvk::CLog {
public:
    int Open(const char*) override { return 0; }
    int Write(const char*) override { return 0; }
    int Printf(const char*, ...) override { return 0; }
    int PrintfLevel(int, int, const char*, ...) override { return 0; }
    int Flush() override { return 0; }
    int Close(int) override { return 0; }
    int SetChannelOption(int, int) override { return 0; }
};

// The log factory. Its arguments (file name, channel table ...) describe a
// log that writes files; the log made here ignores them.
std::unique_ptr<tvk::CLog> CreateLog(const char* logName, const char* logInfo, int channelCount,
                                     const void* channelTable, int mode);
