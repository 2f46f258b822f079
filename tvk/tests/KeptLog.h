#pragma once
// A log that keeps every line written to it, for tests that check what the
// code reports.
#include <string>

#include "tvk/report/LogFacility.h"

namespace tvk::test {

class KeptLog : public CLog {
public:
    int Open(const char*) override { return 0; }
    int Write(const char* text) override
    {
        lines += text;
        return 0;
    }
    int Printf(const char*, ...) override { return 0; }
    int PrintfLevel(int, int, const char*, ...) override { return 0; }
    int Flush() override { return 0; }
    int Close(int) override { return 0; }
    int SetChannelOption(int, int) override { return 0; }

    std::string lines;
};

}  // namespace tvk::test
