#pragma once
// Lines for the developer in the log facility's log (not reports: the
// program goes on), such as the name of a file a loader skipped.

namespace tvk {

// Prints the line into the facility's log, printf-style. Nothing without a
// facility or a log.
void LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tvk
