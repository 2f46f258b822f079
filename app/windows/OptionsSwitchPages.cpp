/*
 * Pairs the check boxes of three option pages with bool options purely by position. Bind collects
 * the boxes of a page into a vector, and the templates below build a vector of pointers to the
 * options in the same order. LoadChecks and StoreChecks then walk both side by side, so a box or
 * option added in one place has to be added at the same position in the other. The tactical vector
 * holds two runs, events first and switches after them, with the combat log group handled between
 * the two. Bind has to run first, since with empty vectors no box is loaded or stored.
 */
#include "app/windows/OptionsSwitchPages.h"

#include <iterator>
#include <string>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/windows/OptionsControls.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

namespace {

// Same order as GeneralOptions; swapping two names here would tie each box to the other one's
// option.
constexpr const char* kGeneralBoxes[] = {"CheckToolTip", "CheckTutorial", "CheckVideoSubtitles"};

// The control names' event parts, in the order of EStratEvent and ETactEvent.
constexpr const char* kStratEvents[kStratEventCount] = {
    "UrgentDefence",     "AttackPossible",    "HumanBaseLost",     "EnemyActivity",
    "FriendActivity",    "Research",          "Manufacturing",     "Building",
    "Training",          "Healing",           "ResearchCompleted", "ManufacturingCompleted",
    "BuildingCompleted", "TrainingCompleted", "HealingCompleted",  "LvlUp",
    "MaterialChange",    "VehicleReturn"};
// Same order as the three pointers StratOptions inserts per event. Box 3 * event + kind belongs to
// an event: "FriendActivity" (4) with "Speech" (2) is box 14.
constexpr const char* kStratKinds[] = {"Log", "Pause", "Speech"};
// Bound after the event boxes: 18 events with 3 kinds fill 0 to 53, so this box is number 54,
// where StratOptions puts autoWard.
constexpr const char* kAutoWard = "CheckAutoWard";

constexpr const char* kTactEvents[kTactEventCount] = {"HostilesSpotted", "DangerDetected", "UnitAttacked",
                                                      "UnitKilled",      "EnemyKilled",    "Finished",
                                                      "Failure",         "Changed",        "Confirmation"};
// Same order as byKind in TactEventOptions, which looks up the kind's name and its option with one
// index.
constexpr const char* kTactKinds[] = {"Center", "Pause", "Log", "Speech"};
// Same order as TactSwitchOptions, although the option names differ from the control names.
constexpr const char* kTactSwitches[] = {
    "CheckResetCamera",         "CheckUnitIfaces",          "CheckFireArmsAutorepeat", "CheckFireArmsAutoreload",
    "CheckLaunchersAutorepeat", "CheckLaunchersAutoreload", "CheckThrowAutorepeat",    "CheckThrowAutoreload"};

// The confirmation has no Center and no Pause switch.
bool HasTactSwitch(int event, const std::string& kind)
{
    // Bind and TactEventOptions both ask this, so they leave out the same pairs. If only one of
    // them did, every box after the gap would be tied to the wrong option.
    return event != teConfirmation || (kind != "Center" && kind != "Pause");
}

// The options in the order of the boxes Bind finds (pointers to const for
// a const set).
template <class TGroup>
auto GeneralOptions(TGroup& o)
{
    return std::vector{&o.tooltips, &o.tutorial, &o.videoSubtitles};
}

template <class TStrat>
auto StratOptions(TStrat& o)
{
    // The element type follows the argument: bool* for a set to store into, const bool* for a
    // const set to load from.
    std::vector<decltype(&o.autoWard)> options;
    for (auto& e : o.events) options.insert(options.end(), {&e.log, &e.pause, &e.speech});
    options.push_back(&o.autoWard);
    return options;
}

template <class TTact>
auto TactEventOptions(TTact& o)
{
    std::vector<decltype(&o.autoResetCamera)> options;
    for (int event = 0; event < kTactEventCount; ++event) {
        auto& e = o.events[event];
        const decltype(&o.autoResetCamera) byKind[] = {&e.center, &e.pause, &e.log, &e.speech};
        for (size_t kind = 0; kind < std::size(kTactKinds); ++kind)
            if (HasTactSwitch(event, kTactKinds[kind])) options.push_back(byKind[kind]);
    }
    // Nine events with 4 kinds, less the confirmation's two, give 34 pointers, so the switches
    // start at box 34.
    return options;
}

template <class TTact>
auto TactSwitchOptions(TTact& o)
{
    return std::vector{&o.autoResetCamera,        &o.unitInterfaceForceDisplay, &o.firearmsAutoRepeat,
                       &o.firearmsAutoReload,     &o.launchersAutoRepeat,       &o.launchersAutoReload,
                       &o.throwWeaponsAutoRepeat, &o.throwWeaponsAutoReload};
}

void LoadChecks(const std::vector<CGUICheckBox*>& boxes, const std::vector<const bool*>& options, size_t first,
                bool notify)
{
    // `first` shifts the boxes but not the options. The shorter side ends the loop, and a null box
    // is passed over without moving the later pairs.
    for (size_t index = 0; index < options.size() && first + index < boxes.size(); ++index)
        if (CGUICheckBox* box = boxes[first + index]) box->SetChecked(*options[index], notify);
}

void StoreChecks(const std::vector<CGUICheckBox*>& boxes, const std::vector<bool*>& options, size_t first)
{
    // An option whose box is null keeps the value it had.
    for (size_t index = 0; index < options.size() && first + index < boxes.size(); ++index)
        if (const CGUICheckBox* box = boxes[first + index]) *options[index] = box->IsChecked();
}

}  // namespace

void COptionsSwitchPages::Bind(CGUIWnd& window)
{
    // Load and Store count from the front, so after a second Bind without clearing they would
    // still use the earlier pointers.
    general.clear();
    strategic.clear();
    tactical.clear();
    for (const char* name : kGeneralBoxes) general.push_back(GetCheckBox(&window, name));
    for (const char* event : kStratEvents)
        for (const char* kind : kStratKinds)
            strategic.push_back(GetCheckBox(&window, (std::string("Check") + event + kind).c_str()));
    // Every lookup result is pushed untested, because a left-out entry would shift all later
    // boxes.
    strategic.push_back(GetCheckBox(&window, kAutoWard));
    for (int event = 0; event < kTactEventCount; ++event)
        for (const char* kind : kTactKinds)
            if (HasTactSwitch(event, kind))
                tactical.push_back(GetCheckBox(&window, (std::string("Check") + kTactEvents[event] + kind).c_str()));
    for (const char* name : kTactSwitches) tactical.push_back(GetCheckBox(&window, name));
    combatLog = GetRadioButton(&window, "RadioButtonCombatLog");
}

void COptionsSwitchPages::LoadGeneral(const CGameGroupOptions& options)
{
    LoadChecks(general, GeneralOptions(options), 0, false);
}

void COptionsSwitchPages::LoadStrategic(const CStratOptions& options)
{
    LoadChecks(strategic, StratOptions(options), 0, false);
}

void COptionsSwitchPages::LoadTactical(const CTactOptions& options)
{
    const std::vector<const bool*> events = TactEventOptions(options);
    // The events' own length is the offset of the switches, so a changed event or kind count needs
    // no constant adjusted here or in StoreTactical.
    LoadChecks(tactical, events, 0, false);
    CheckClamped(combatLog, options.combatLogLevel);
    LoadChecks(tactical, TactSwitchOptions(options), events.size(), true);
}

void COptionsSwitchPages::StoreGeneral(CGameGroupOptions& options) const
{
    StoreChecks(general, GeneralOptions(options), 0);
}

void COptionsSwitchPages::StoreStrategic(CStratOptions& options) const
{
    StoreChecks(strategic, StratOptions(options), 0);
}

void COptionsSwitchPages::StoreTactical(CTactOptions& options) const
{
    const std::vector<bool*> events = TactEventOptions(options);
    StoreChecks(tactical, events, 0);
    options.combatLogLevel = CheckedIndex(combatLog);
    StoreChecks(tactical, TactSwitchOptions(options), events.size());
}
