#pragma once
// The desktop window lives with the drawing path; this path stays for the
// callers that include it.
#include "jrxkit/core/desktop/DesktopWnd.h"
