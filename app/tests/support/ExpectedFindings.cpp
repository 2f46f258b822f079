#include "app/tests/support/ExpectedFindings.h"

#include <cstring>
#include <iterator>

namespace gametest {

namespace {

using wndtest::EFindingKind;

constexpr EFindingKind kContrast = EFindingKind::kLowContrast;
constexpr const char* kFront = "front end and battle";

const SExpectedFinding kExpected[] = {
    // A key named by one thin letter ("I") fades to a trace at 1024 x 768.
    {"Interface/Configs/Common/OptionsWnd_opt.txt",
     "OptionsWnd/TabSheetMain/_SheetList/SheetKeys/ListboxKeyMap/_ScrollPanel/t_equipment/ButtonA",
     EFindingKind::kTextPixelsMissing, kFront},
    // The name over the pointed soldier, in the light colour of its side,
    // is faint on the sunlit ground.
    {"Interface/Configs/Tactical/TactGameWnd_opt.txt",
     "TactGameWnd/ContainerInfoPanels/RadiaInfoWnd/ContainerTargetName/ControlTargetName", kContrast, kFront},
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
