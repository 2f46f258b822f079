#include "app/tests/support/ExpectedFindings.h"

#include <cstring>
#include <iterator>

namespace gametest {

namespace {

using wndtest::EFindingKind;

constexpr EFindingKind kContrast = EFindingKind::kLowContrast;
constexpr EFindingKind kOffScreen = EFindingKind::kOffScreen;
constexpr const char* kFront = "front end and battle";
constexpr const char* kStrategic = "strategic windows";

// Most labels of these windows are drawn in the default black on the dark
// faces the window files give; the file of each window sets its own text
// colours, or its faces.
const SExpectedFinding kExpected[] = {
    {"Interface/Configs/Strategic/BaseManagementWnd_opt.txt", "BaseManagementWnd/", kContrast, kStrategic},
    // The info panels slid to the edges show their captions cut.
    {"Interface/Configs/Strategic/BaseManagementWnd_opt.txt", "BaseManagementWnd/ContainerMain/", kOffScreen,
     kStrategic},
    {"Interface/Configs/Strategic/DiplomacyWnd_opt.txt", "DiplomacyWnd/", kContrast, kStrategic},
    // The faction panels are cut at the screen's edges.
    {"Interface/Configs/Strategic/DiplomacyWnd_opt.txt", "DiplomacyWnd/ContainerMain/", kOffScreen, kStrategic},
    {"Interface/Configs/Strategic/EquipmentWnd_opt.txt", "EquipmentWnd/", kContrast, kStrategic},
    // The date on its black panel, the mission panel's labels.
    {"Interface/Configs/Strategic/GeosphereWnd_opt.txt", "GeosphereWnd/", kContrast, kStrategic},
    // The report panels and the global information stick out of the
    // screen with their handles beyond its edges, so they never open.
    {"Interface/Configs/Strategic/GeosphereWnd_opt.txt", "GeosphereWnd/ContainerReports/", kOffScreen, kStrategic},
    {"Interface/Configs/Strategic/GeosphereWnd_opt.txt", "GeosphereWnd/ContainerGlobalInformation/", kOffScreen,
     kStrategic},
    {"Interface/Configs/Strategic/GeosphereWnd_opt.txt",
     "GeosphereWnd/ControlMission/ListboxMissionInfo/_ScrollPanel/ControlMissionInfo", EFindingKind::kMarkupShown,
     kStrategic},
    {"Interface/Configs/Strategic/ManufactureWnd_opt.txt", "ManufactureWnd/", kContrast, kStrategic},
    {"Interface/Configs/Strategic/PeopleWnd_opt.txt", "PeopleWnd/", kContrast, kStrategic},
    {"Interface/Configs/Strategic/ResearchWnd_opt.txt", "ResearchWnd/", kContrast, kStrategic},
    {"Interface/Configs/Strategic/SquadsWnd_opt.txt", "SquadsWnd/", kContrast, kStrategic},
    {"Interface/Configs/Strategic/StorageWnd_opt.txt", "StorageWnd/", kContrast, kStrategic},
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
