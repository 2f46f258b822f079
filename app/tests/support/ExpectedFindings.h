#pragma once
// The screen audit's findings that the running program still shows and
// that a later piece of work owns: one line each, naming the window file,
// the control and the kind of finding, and who mends it. A finding on the
// list passes the audit; every other one fails it. Entries leave the list
// with their mends.
#include "VyxLib/tests/support/ScreenAudit.h"

namespace gametest {

struct SExpectedFinding {
    // The window file, or for the marks of a 3D view the frame checked.
    const char* file;
    // The control's path, or a path ending in "/" for every control below it.
    const char* control;
    wndtest::EFindingKind kind;
    // "front end and battle" or "strategic windows".
    const char* owner;
};

bool IsExpectedFinding(const wndtest::SFinding& finding);

}  // namespace gametest
