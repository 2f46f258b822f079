#include "app/tests/support/ExpectedFindings.h"

#include <cstring>
#include <iterator>

namespace gametest {

namespace {

// A finding that a later piece of work owns goes here, one line each, as
//   {"Interface/Configs/...", "Window/Control", wndtest::EFindingKind::..., "owner"},
// and leaves with its mend.
constexpr wndtest::EFindingKind kEmpty = wndtest::EFindingKind::kEmptyControl;
constexpr const char kStrategic[] = "strategic windows";
// Icons that still want their pictures: the people window's empty face
// slots and row marks, the overview's territory icons, the library's tree
// and information icons, the workshops' busy icons and the laboratories'
// project icons.
constexpr SExpectedFinding kExpected[] = {
    {"Interface/Configs/Strategic/PeopleWnd_opt.txt", "PeopleWnd/TabSheetActions/", kEmpty, kStrategic},
    {"Interface/Configs/Strategic/PeopleWnd_opt.txt", "PeopleWnd/ListboxBuildingsAll/", kEmpty, kStrategic},
    {"Interface/Configs/Strategic/OverviewWnd_opt.txt", "OverviewWnd/ControlTerritories/ListboxTerritories/", kEmpty,
     kStrategic},
    {"Interface/Configs/Strategic/LibraryWnd_opt.txt", "LibraryWnd/TabSheetLibrary/", kEmpty, kStrategic},
    {"Interface/Configs/Strategic/ManufactureWnd_opt.txt", "ManufactureWnd/ListboxFactories/", kEmpty, kStrategic},
    {"Interface/Configs/Strategic/ResearchWnd_opt.txt", "ResearchWnd/ListboxLabs/", kEmpty, kStrategic},
    {"Interface/Configs/Strategic/ResearchWnd_opt.txt", "ResearchWnd/ControlResearch/ControlResearching/", kEmpty,
     kStrategic},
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
