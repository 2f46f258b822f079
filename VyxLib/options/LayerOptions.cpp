/*
 * Registers the options of the strategic and the tactical layer on a configuration node and ties
 * each one to a member variable. Two constant tables hold the names and defaults of the event
 * switches; the Bind methods walk them by event kind and join the kind's name with a switch name
 * to form the option name. The same index picks the table row and the element of `events`, so
 * tables and enums must keep one order. The constructors call Bind themselves unless told to skip
 * it, and the variables then keep their header initialisers until Bind runs.
 */
#include "VyxLib/options/LayerOptions.h"

#include <string>

namespace {

// The order here is pause, log, speech, while SStratEventSwitches declares log first. The rows are
// filled by position, so {"enemyActivity", false, true, true} means no pause, but a log entry and
// speech.
struct SStratEventDefaults {
    const char* kind;
    bool pause, log, speech;
};

// Row i belongs to the EStratEvent of value i. A missing row would still compile and leave a null
// `kind`, from which AddEventSwitch can't build a string.
constexpr SStratEventDefaults kStratEvents[kStratEventCount] = {
    {"urgentDefence", true, true, true},      {"attackPossible", true, true, true},
    {"humanBaseLost", true, true, true},      {"enemyActivity", false, true, true},
    {"friendActivity", false, true, true},    {"research", true, true, true},
    {"manufacturing", true, true, true},      {"building", true, true, true},
    {"training", true, true, true},           {"healing", false, true, true},
    {"researchCompleted", true, true, true},  {"manufacturingCompleted", true, true, true},
    {"buildingCompleted", false, true, true}, {"trainingCompleted", true, true, true},
    {"healingCompleted", true, true, true},   {"unitLevel", false, true, false},
    {"materialChange", false, true, true},    {"vehicleReturn", false, true, false},
};

struct STactEventDefaults {
    const char* kind;
    // When false, Bind registers neither switch, and the `center` and `pause` values of the row
    // are not read.
    bool hasCenterAndPause;
    bool center, pause, log, speech;
};

constexpr STactEventDefaults kTactEvents[kTactEventCount] = {
    {"hostilesSpotted", true, true, true, true, true}, {"dangerDetected", true, true, true, true, true},
    {"unitAttacked", true, false, true, true, true},   {"unitKilled", true, false, true, true, true},
    {"enemyKilled", true, true, true, true, true},     {"finished", true, true, true, true, true},
    {"failure", true, true, true, true, true},         {"changed", true, false, false, true, true},
    {"confirmation", false, false, false, true, true},
};

// One event switch: the kind's name followed by the switch's, under "event".
void AddEventSwitch(COptions& set, ConfigFile* node, const char* kind, const char* which, bool def, bool* variable)
{
    // The joined name, such as "unitLevel" + "Log" = "unitLevelLog", is a temporary that lives
    // until the end of this statement.
    set.AddBoolOption(node, ommGamePers, (std::string(kind) + which).c_str(), def, variable, "event");
}

}  // namespace

CStratOptions::CStratOptions(COptions* owner, ConfigFile* node, bool skipBind) : CGameOptionSet(owner, node)
{
    // In a constructor the call can't reach an override in a derived class; the qualified name
    // makes that plain.
    if (!skipBind) CStratOptions::Bind(node);
}

void CStratOptions::Bind(ConfigFile* node)
{
    CGameOptionSet::Bind(node);
    AddBoolOption(node, ommGamePers, "startInGameMode", true, &startInGameMode, "editor");
    for (int kind = 0; kind < kStratEventCount; ++kind) {
        const SStratEventDefaults& row = kStratEvents[kind];
        AddEventSwitch(*this, node, row.kind, "Pause", row.pause, &events[kind].pause);
        AddEventSwitch(*this, node, row.kind, "Log", row.log, &events[kind].log);
        AddEventSwitch(*this, node, row.kind, "Speech", row.speech, &events[kind].speech);
    }
    AddBoolOption(node, ommGamePers, "autoWard", true, &autoWard, "event");
}

CTactOptions::CTactOptions(COptions* owner, ConfigFile* node, bool skipBind) : CGameOptionSet(owner, node)
{
    if (!skipBind) CTactOptions::Bind(node);
}

void CTactOptions::Bind(ConfigFile* node)
{
    CGameOptionSet::Bind(node);
    // Unlike the other options here, this one belongs to the system mode and passes two trailing
    // false flags, which keep it out of loading and saving.
    AddStringOption(node, ommSystem, "scripts", "Game/Scripts/Tactical", &scripts, "path", false, false);
    AddBoolOption(node, ommEdPers, "startInGameMode", true, &startInGameMode, "editor");
    AddBoolOption(node, ommEdPers, "loadDefaultMission", false, &loadDefaultMission, "editor");
    AddStringOption(node, ommEdPers, "defaultMission", "", &defaultMission, "editor");
    AddBoolOption(node, ommGamePers, "showAreas", false, &showAreas, "view");
    for (int kind = 0; kind < kTactEventCount; ++kind) {
        const STactEventDefaults& row = kTactEvents[kind];
        // For teConfirmation both members stay at their initial false, since no option is bound to
        // them.
        if (row.hasCenterAndPause) {
            AddEventSwitch(*this, node, row.kind, "Center", row.center, &events[kind].center);
            AddEventSwitch(*this, node, row.kind, "Pause", row.pause, &events[kind].pause);
        }
        AddEventSwitch(*this, node, row.kind, "Log", row.log, &events[kind].log);
        AddEventSwitch(*this, node, row.kind, "Speech", row.speech, &events[kind].speech);
    }
    AddIntOption(node, ommGamePers, "combatLogLevel", 1, &combatLogLevel);
    // The table holds addresses of this object's members, so it is built anew on each call and
    // can't be a shared constant like the event tables.
    const struct {
        const char* name;
        bool def;
        bool* variable;
    } switches[] = {
        {"firearmsAutoRepeat", true, &firearmsAutoRepeat},
        {"firearmsAutoReload", true, &firearmsAutoReload},
        {"launchersAutoRepeat", false, &launchersAutoRepeat},
        {"launchersAutoReload", true, &launchersAutoReload},
        {"throwWeaponsAutoRepeat", false, &throwWeaponsAutoRepeat},
        {"throwWeaponsAutoReload", true, &throwWeaponsAutoReload},
        {"autoResetCamera", true, &autoResetCamera},
        {"unitInterfaceForceDisplay", false, &unitInterfaceForceDisplay},
    };
    for (const auto& option : switches) AddBoolOption(node, ommGamePers, option.name, option.def, option.variable);
}
