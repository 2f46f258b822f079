#include "app/tests/support/ExpectedFindings.h"

#include <array>
#include <cstring>
#include <iterator>

namespace gametest {

namespace {

// Empty: every window the audit walks passes it. A finding that a later
// piece of work owns goes here, one line each, as
//   {"Interface/Configs/...", "Window/Control", wndtest::EFindingKind::..., "owner"},
// and leaves with its mend.
constexpr std::array<SExpectedFinding, 0> kExpected{};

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
