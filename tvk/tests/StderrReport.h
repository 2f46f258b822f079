#pragma once
// A report callback for a log facility made by a test: the reports go to the
// test's error output, where a failing test shows them.
#include <cstdio>

#include "tvk/report/LogFacility.h"

namespace tvk::test {

inline int PrintReport(unsigned /*kind*/, const char* text, CLog* /*log*/)
{
    std::fputs(text, stderr);
    return 0;
}

}  // namespace tvk::test
