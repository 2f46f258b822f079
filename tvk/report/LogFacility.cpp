#include "tvk/report/LogFacility.h"
#include "tvk/report/LogFacility.h"

#include "platform/MessageBox.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tvk {
namespace {

LogFacility* instance = nullptr;

// What the exit box shows; fixed storage so that a report made when memory
// is exhausted still gets its text out.
char reportCopy[1024];

// One report is being built at a time; the process ends right after.
char reportBuffer[64 * 1024];

char* CopyText(const char* text)
{
    if (!text) return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

void ShowReportAtExit() { plat::ShowMessageBox("assert_fatal", reportCopy); }

}  // namespace

LogFacility::LogFacility(CLog* log, LogCallback callback, const char* versionTitle, const char* firstFilterWord)
    : log(log), callback(callback)
{
    if (instance)
        TVK_REPORT("multiple instances of tvk::LogFacility not allowed!");
    else
        instance = this;
    reportCopy[0] = '\0';
    version = CopyText(versionTitle);
    AddFilter(firstFilterWord);
}

LogFacility::~LogFacility()
{
    std::free(version);
    for (int i = 0; i < filterCount; ++i) std::free(filters[i]);
    std::free(filters);
    if (instance == this) instance = nullptr;
}

void LogFacility::AddFilter(const char* word)
{
    if (!word) return;
    char* copy = CopyText(word);
    char** grown = static_cast<char**>(std::realloc(filters, sizeof(char*) * (filterCount + 1)));
    if (!copy || !grown) {
        std::free(copy);
        if (grown) filters = grown;
        return;
    }
    filters = grown;
    filters[filterCount++] = copy;
}

LogFacility* LogFacility::GetInstance() { return instance; }

const char* LogFacility::GetFilter(int index) const
{
    return index >= 0 && index < filterCount ? filters[index] : nullptr;
}

void SetAssertLocation(const char* file, int line)
{
    if (!instance) return;
    instance->file = file;
    instance->line = line;
}

int AssertReport(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = VAssertReport(format, args);
    va_end(args);
    return result;
}

int VAssertReport(const char* format, va_list args)
{
    LogFacility* const facility = instance;
    if (!facility) return -1;

    // Header, then the message cut to leave room for the closing line feed.
    const size_t capacity = sizeof(reportBuffer) - 1;
    int used = std::snprintf(reportBuffer, capacity, "ver: %s file:%s line:%i ",
                             facility->version ? facility->version : "(null)",
                             facility->file ? facility->file : "(null)", facility->line);
    size_t length = used < 0 ? 0 : (static_cast<size_t>(used) < capacity ? used : capacity - 1);
    if (format) {
        used = std::vsnprintf(reportBuffer + length, capacity - length, format, args);
        if (used > 0) length += static_cast<size_t>(used) < capacity - length ? used : capacity - length - 1;
    }
    reportBuffer[length++] = '\n';
    reportBuffer[length] = '\0';

    if (facility->callback) facility->callback(2, reportBuffer, facility->log);

    std::strncpy(reportCopy, reportBuffer, sizeof(reportCopy) - 1);
    reportCopy[sizeof(reportCopy) - 1] = '\0';

    // Exit handlers run in reverse order of registration, so the box comes
    // before every clean-up registered earlier, static destructors included.
    std::atexit(ShowReportAtExit);
    std::exit(66);
}

void LogPrintf(const char* format, ...)
{
    CLog* log = instance ? instance->GetLog() : nullptr;
    if (!log) return;
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    log->Write(text);
}

const char* GetLastReportText() { return reportCopy; }

}  // namespace tvk
