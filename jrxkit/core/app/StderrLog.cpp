/*
 * Sends log text to standard error through the C stdio calls, passing their results back
 * unchanged, and supplies the factory that hands out such a log.
 */
#include "jrxkit/core/app/StderrLog.h"

#include <cstdarg>
#include <cstdio>

// Null text writes nothing and counts as 0, since fputs may not be given null.
int CStderrLog::Write(const char* text) { return text ? std::fputs(text, stderr) : 0; }

int CStderrLog::Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(stderr, format, args);
    va_end(args);
    return written;
}

int CStderrLog::PrintfLevel(int, int, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(stderr, format, args);
    va_end(args);
    return written;
}

int CStderrLog::Flush() { return std::fflush(stderr); }

std::unique_ptr<tvk::CLog> CreateLog(const char*, const char*, int, const void*, int)
{
    return std::make_unique<CStderrLog>();
}
