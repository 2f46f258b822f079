#include "app/tests/support/ExpectedFindings.h"

#include <cstring>
#include <iterator>

namespace gametest {

namespace {

// A finding that a later piece of work owns goes here, one line each, and
// leaves with its mend.
constexpr SExpectedFinding kExpected[] = {
    // A report that speaks through a character fills the title and the
    // speaker's name in the panel's extension for its video, which the
    // window file gives no width, so neither is drawn.
    {"Interface/Configs/Strategic/GeosphereWnd_opt.txt",
     "GeosphereWnd/ContainerReports/ContainerResearchWnd/ControlAdvanced/", wndtest::EFindingKind::kTextPixelsMissing,
     "strategic windows"},
};

bool Matches(const SExpectedFinding& expected, const wndtest::SFinding& finding)
{
    if (expected.kind != finding.kind || finding.file != expected.file) return false;
    const size_t length = std::strlen(expected.control);
    const bool below = length > 0 && expected.control[length - 1] == '/';
    return below ? finding.control.compare(0, length, expected.control) == 0 : finding.control == expected.control;
}

}  // namespace

bool IsExpectedFinding(const wndtest::SFinding& finding)
{
    for (const SExpectedFinding& expected : kExpected)
        if (Matches(expected, finding)) return true;
    return false;
}

}  // namespace gametest
