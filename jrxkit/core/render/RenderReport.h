#pragma once
// Fatal reports of the rendering resources, made through the base library's
// failure reports: they end the program while the log facility exists and
// evaluate to -1 otherwise, so the caller goes on to return its failure.
#include "tvk/report/LogFacility.h"

#define JRX_RENDER_REPORT(...) TVK_REPORT(__VA_ARGS__)
