/*
 * Runs the globe's sliding panel for the selected territory: it shows the name, state, picture and
 * up to five works, and turns a click or key into an order for a vehicle. Bind finds the controls
 * and must run first. Update follows the globe's selection and refills the panel when the
 * territory differs or its changed flag is set. Filling stores slot types in the action records,
 * which OnActionButton and OnActionKey later hand to Plan. kSlotWork joins both halves: one row
 * tells how to recognise a work already planned and how to order it.
 */
#include "StratGameLib/Gui/TerritoryPanel.h"

#include <string>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/GlobeText.h"
#include "StratGameLib/Gui/PanelClose.h"
#include "StratGameLib/Gui/PanelPicture.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/game/StratMessageBoxes.h"
#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/DiplomacyRecords.h"
#include "VyxLib/database/MapRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Station records by build level.
constexpr int kBuildLevel = 2;
// FindStationTemplate takes a level with a slot type: level 2 finds the record for building, level
// 4 the one for upgrading.
constexpr int kUpgradeLevel = 4;
// The flood levels that change the terrain picture.
constexpr float kMiddleFlood = 0.33f;
constexpr float kHighFlood = 0.66f;
// The refusals' boxes: an exclamation with OK.
constexpr int kCrewBoxFlags = 16388;

// The work of a vehicle on one slot position: the plan kinds (build,
// upgrade), the working steps, the key action that reaches it and how the
// vehicle gets it.
struct SSlotWork {
    int position;
    EVehicleKind vehicle;
    // Index 0 is the build and index 1 the upgrade, and steps uses the same indices. A work with
    // no upgrade repeats its build number, so the second pass in IsWorkPlanned just asks the same
    // question again.
    int plans[2];
    int steps[2];
    // Does not identify a row, since the five mines share 178; position does.
    int32_t keyAction;
    // A plain function pointer, to which the captureless lambdas below convert, so the table can
    // be constexpr.
    void (*plan)(CVehicleList& vehicles, int territory);
};

// The geo-sonde's row must stay first, because FillGeoSonde uses kSlotWork[0] directly. The order
// of the other rows is free, as WorkOfType searches by position.
constexpr SSlotWork kSlotWork[] = {
    {tsMain, vtScientist, {0, 0}, {2, 2}, 176, [](CVehicleList& v, int t) { v.scientist.AddExploreTask(t); }},
    {tsExcavations,
     vtScientist,
     {1, 1},
     {3, 3},
     177,
     [](CVehicleList& v, int t) { v.scientist.AddExcavationsTask(t); }},
    {tsFuel, vtTechnician, {6, 7}, {8, 9}, 178, [](CVehicleList& v, int t) { v.technician.AddFuelTask(t); }},
    {tsMetal, vtTechnician, {4, 5}, {6, 7}, 178, [](CVehicleList& v, int t) { v.technician.AddMetalTask(t); }},
    {tsRare, vtTechnician, {14, 15}, {16, 17}, 178, [](CVehicleList& v, int t) { v.technician.AddRareTask(t); }},
    {tsChemical,
     vtTechnician,
     {10, 11},
     {12, 13},
     178,
     [](CVehicleList& v, int t) { v.technician.AddChemicalTask(t); }},
    {tsCrystal, vtTechnician, {12, 13}, {14, 15}, 178, [](CVehicleList& v, int t) { v.technician.AddCrystalTask(t); }},
    {tsTerraform, vtScientist, {2, 3}, {4, 5}, 179, [](CVehicleList& v, int t) { v.scientist.AddTerraformTask(t); }},
    {tsMilitary, vtTechnician, {8, 9}, {10, 11}, 180, [](CVehicleList& v, int t) { v.technician.AddMilitaryTask(t); }},
};

// The work of a slot type (the geo-sonde's for type 0, a position for the
// buildable types), null for the others.
const SSlotWork* WorkOfType(int slotType)
{
    // A buildable type is one above its slot position, so type tsFuel + 1 finds the row for
    // tsFuel. The range test below throws away the position worked out for types the table does
    // not cover.
    const int position = slotType == tstGeoSonde ? tsMain : slotType - 1;
    if (slotType != tstGeoSonde && (slotType < tstExcavations || slotType > tstMilitary)) return nullptr;
    for (const SSlotWork& work : kSlotWork)
        if (work.position == position) return &work;
    return nullptr;
}

CTerritorySlot* PanelSlotAt(CTerritory& territory, int position)
{
    // A position past the territory's last slot gives null, which FillActions treats as no such
    // work here.
    return position >= 0 && position < int(territory.Size()) ? territory.At(position) : nullptr;
}

// The vehicle has the slot's work planned or in hand.
bool IsWorkPlanned(CStratGame& game, const SSlotWork& work, int territory)
{
    const CVehicle* vehicle = game.GetVehicleList().Get(work.vehicle);
    // A missing vehicle counts as nothing planned, so the button stays enabled; Plan looks for the
    // vehicle again before it orders anything.
    if (!vehicle) return false;
    // For fuel this asks for plan 6 or step 8, then for plan 7 or step 9. One match is enough, so
    // work still queued and work already in progress both disable the button.
    for (int i = 0; i < 2; ++i)
        if (vehicle->HasTask(territory, work.position, work.plans[i]) ||
            vehicle->HasMiniTask(territory, work.position, work.steps[i]))
            return true;
    return false;
}

bool IsResearched(const SubStation& record) { return AreEntitiesActive(record.ListOfPrerequisity, true); }

void ShowActionButton(CGUIButton* button, const std::string& textKey, const std::string& tooltipKey)
{
    if (!button) return;
    LocalizationPack* texts = TextsOf(button);
    // An earlier fill may have hidden this button, so it has to be shown again as well as given
    // new texts.
    button->Show();
    button->SetCaption(GlobeText(texts, textKey), false);
    button->SetTooltip(GlobeText(texts, tooltipKey));
}

void ShowLabel(CGUIControl* label, const std::string& key)
{
    if (!label) return;
    label->Show();
    label->SetCaption(GlobeText(TextsOf(label), key), false);
}

}  // namespace

// A limit belongs to the higher picture: 0.2 gives the basic icon, 0.33 and 0.5 the low-terrain
// one, 0.66 and above the high-terrain one. A missing territory record, terrain list or terrain
// gives null, and ShowPicture then sets no picture.
const char* GetTerrainPicture(const CTerritory& territory, float floodLevel)
{
    const SubTerritory* record = territory.GetTemplate();
    const CTerrainTypeList* terrains = GetTerrainTypeList();
    const SubTerraintype* terrain = record && terrains ? terrains->GetItem(record->terraintypeIndex) : nullptr;
    if (!terrain) return nullptr;
    const tvk::CString& file = floodLevel < kMiddleFlood ? terrain->g_iconbasicid
                               : floodLevel < kHighFlood ? terrain->g_iconlowterrid
                                                         : terrain->g_iconhighterrid;
    return file.CStr();
}

const char* GetStationPicture(const CTerritorySlot& slot)
{
    const SubTerritoryslot* record = slot.GetSlotTemplate();
    if (!record) return nullptr;
    const SubStation* station = slot.GetStationTemplate();
    const TerritorySlotStation* entry = station ? record->FindStation(station->name.CStr()) : nullptr;
    // A station that the slot's record does not list by name gives null and does not fall back to
    // the slot's own icon, which stands for a slot without a station.
    if (station) return entry ? entry->g_stationiconid.CStr() : nullptr;
    return record->g_iconid.CStr();
}

// Answers the caption's key when the order must be refused, else null, and sets textKey in the
// refusal case alone. A vehicle that is away is not refused, whatever its crew; one parked at home
// needs at least one available member.
const char* CrewRefusal(const CVehicle& vehicle, const char*& textKey)
{
    if (!vehicle.IsParkedAtHome() || vehicle.AvailableCrew() > 0) return nullptr;
    const SMessageBoxIds& box = StratBox(NoCrewBox(vehicle.GetType()));
    textKey = box.textId;
    return box.captionId;
}

bool CheckVehicleCrew(const CVehicle& vehicle, CGeosphereWnd& window)
{
    // Needed for the call but not read afterwards: the box is chosen again from the vehicle's
    // type.
    const char* textKey = nullptr;
    if (!CrewRefusal(vehicle, textKey)) return true;
    ShowStratBox(window, kCrewBoxFlags, NoCrewBox(vehicle.GetType()));
    return false;
}

void CTerritoryPanel::Bind()
{
    tool = GetToolControl(window, "ControlTerritory");
    static constexpr const char* kButtons[] = {"ButtonTerritoryAction1", "ButtonTerritoryAction2",
                                               "ButtonTerritoryAction3", "ButtonTerritoryAction4",
                                               "ButtonTerritoryAction5"};
    static constexpr const char* kLabels[] = {"LabelBuildResources1", "LabelBuildResources2", "LabelBuildResources3",
                                              "LabelBuildResources4", "LabelBuildResources5"};
    static constexpr const char* kIcons[] = {"ControlBuildIcon1", "ControlBuildIcon2", "ControlBuildIcon3",
                                             "ControlBuildIcon4", "ControlBuildIcon5"};
    // The three name tables run in parallel, entry i of each belonging to record i, so kActions
    // must not exceed their five entries.
    for (int i = 0; i < kActions; ++i) {
        actions[i].button = GetButton(window, kButtons[i]);
        actions[i].label = GetControl(window, kLabels[i]);
        actions[i].icon = GetControl(window, kIcons[i]);
    }
    labelName = GetControl(window, "LabelTerritoryName");
    labelType = GetControl(window, "LabelTerritoryType");
    picture = GetControl(window, "ControlTerritoryPic");
    // Sliding is set up before the first Minimize; the panel then stays closed until Update finds
    // a selected territory.
    window->SetupSlidingPanel(tool, CGUIToolControl::sdRight, nullptr);
    if (tool) tool->Minimize(true, false);
}

void CTerritoryPanel::Update()
{
    CStratGame* game = GStratGame();
    if (!game) return;
    const CGeoSelection::SSelection& selected = game->GetGeoSelection().GetSelected();
    CTerritoryList& territories = game->GetTerritoryList();
    if (selected.kind != CGeoSelection::kTerritory || selected.territoryOffs < 0 ||
        selected.territoryOffs >= int(territories.Size())) {
        // Forgetting the territory makes a later selection of the same one count as new. If 7 is
        // selected, dropped and selected again, 7 differs from kNone and the panel opens and fills
        // once more.
        territory = kNone;
        if (tool && !tool->IsMinimized()) tool->Minimize(false, false);
        return;
    }
    CTerritory& shown = territories.At(unsigned(selected.territoryOffs));
    // Spares a refill while the same territory stays selected and nothing about it has changed.
    if (selected.territoryOffs == territory && !shown.changed) return;
    territory = selected.territoryOffs;
    window->CloseSelectionPanels(CGeosphereWnd::spTerritory);
    if (tool) tool->Restore(false, false);
    Fill(*game, shown);
    // Cleared once the fill has used it, so one raising of the flag leads to one refill.
    shown.changed = false;
}

void CTerritoryPanel::Fill(CStratGame& game, CTerritory& shown)
{
    if (labelName) labelName->SetCaption(shown.GetName(), false);
    // An owner that is not a game side has no fraction here. The faction then stays null, used
    // stays 0 and the loop at the end hides all the action records.
    const CFraction* owner = IsGameSide(shown.GetOwner()) && game.GetFractions()
                                 ? &game.GetFractions()->GetFraction(shown.GetOwner())
                                 : nullptr;
    const SubFaction* faction = owner ? owner->GetFaction() : nullptr;
    int used = 0;
    if (faction) {
        if (labelType)
            labelType->SetCaption(shown.IsFlooded() ? GlobeText(TextsOf(labelType), "ID_FLOODED") : faction->nameText,
                                  false);
        ShowPicture(shown);
        FillActions(game, shown, used);
    }
    // Records this fill did not reach keep nothing of a territory shown before.
    for (int i = used; i < kActions; ++i) {
        SAction& record = actions[i];
        record.slotType = kNone;
        SetControlVisible(record.button, false);
        SetControlVisible(record.label, false);
        SetControlVisible(record.icon, false);
    }
}

void CTerritoryPanel::ShowPicture(const CTerritory& shown)
{
    const CTerritorySetup* setup = GTerritorySetup();
    // Without a territory setup the level counts as 0, which selects the basic picture.
    if (const char* file = GetTerrainPicture(shown, setup ? setup->GetFloodLevel() : 0.0f))
        ShowPanelPicture(picture, file);
}

bool CTerritoryPanel::FillActions(CStratGame& game, CTerritory& shown, int& used)
{
    // Mines are listed on territories of other owners too, but without a button. Excavations,
    // military and terraforming are left out unless the player owns the territory.
    const bool players = shown.GetOwner() == gsHuman;
    const int territoryOffs = int(shown.GetOffs());
    // The geo-sonde gets the first try at record 0. When it is not offered, its slotType is kNone,
    // used stays 0 and the first station reuses the record.
    FillGeoSonde(game, shown, actions[used]);
    if (actions[used].slotType != kNone) ++used;
    // Excavations, the five mines (fuel, metal, rare, crystal, chemical),
    // military and terraforming, in this order.
    static constexpr int kStationPositions[] = {tsExcavations, tsFuel,     tsMetal,    tsRare,
                                                tsCrystal,     tsChemical, tsMilitary, tsTerraform};
    const CResourceList& resources = game.GetResourceList();
    for (const int position : kStationPositions) {
        // Eight positions compete for five records, so the order of the list above decides which
        // works are dropped when too many apply.
        if (used == kActions) return true;
        CTerritorySlot* slot = PanelSlotAt(shown, position);
        // Relies on the mines' positions being consecutive from tsFuel to tsCrystal.
        if (position >= tsFuel && position <= tsCrystal) {
            if (!slot || !resources.IsAvailableForSlot(slot->GetType())) continue;
            FillSlotAction(*slot, actions[used], players);
        } else {
            // Tested before the record lookup, so a territory without an excavation slot goes on
            // to the mines even when the level 2 excavation record is missing. In the other cases
            // of this branch a missing record ends the fill; the works already counted in used
            // stay shown.
            if (position == tsExcavations && !slot) continue;
            const SubStation* build = FindStationTemplate(kBuildLevel, ETerritorySlotType(position + 1));
            if (!build) return false;
            if (!slot || !players || !IsResearched(*build)) continue;
            FillSlotAction(*slot, actions[used], true);
        }
        // Must come before the increment, while used still names the record just filled.
        // WorkOfType's answer is dereferenced untested, so a position added to the list above
        // needs a row in kSlotWork.
        EnableControlAndChildren(actions[used].button, !IsWorkPlanned(game, *WorkOfType(position + 1), territoryOffs));
        ++used;
    }
    return true;
}

void CTerritoryPanel::FillGeoSonde(CStratGame& game, const CTerritory& shown, SAction& record)
{
    // Set first, so that the early return below leaves the record marked as free for FillActions.
    record.slotType = kNone;
    const CTerritorySlot* slot = shown.Size() > 0 ? shown.At(tsMain) : nullptr;
    const int territoryOffs = int(shown.GetOffs());
    // The sonde is offered on a dry territory that nobody owns, that neighbours the player's and
    // where no mission exists. Failing one of these is enough to withhold it.
    if (!slot || slot->GetType() != tstGeoSonde || shown.GetOwner() != gsNobody || !Neighbouring(&shown, gsHuman) ||
        ExistMission(territoryOffs, true) || shown.IsFlooded())
        return;
    record.slotType = slot->GetType();
    record.slotState = 0;
    ShowActionButton(record.button, "ID_BUILD_GEOSOND", "ID_TOOL_BUILD_GEOSOND");
    ShowLabel(record.label, "ID_TERRITORY_GEOSOND");
    ShowPanelPicture(record.icon, GetStationPicture(*slot));
    EnableControlAndChildren(record.button, !IsWorkPlanned(game, kSlotWork[0], territoryOffs));
}

// Picks the button from the slot's state: an empty slot offers the build, a built one the upgrade,
// and both need their station record researched. In other states, or when the work is not allowed,
// the button is hidden. A slot that is not buildable counts as state 0.
void CTerritoryPanel::FillSlotAction(const CTerritorySlot& slot, SAction& record, bool allowed)
{
    const CTSBuildable* buildable = slot.AsBuildable();
    record.slotType = slot.GetType();
    record.slotState = buildable ? buildable->GetState() : 0;
    if (!allowed) {
        SetControlVisible(record.button, false);
    } else if (record.slotState == tsbsNone) {
        const SubStation* build = FindStationTemplate(kBuildLevel, slot.GetType());
        if (!build) return SetControlVisible(record.button, false);
        if (IsResearched(*build))
            ShowActionButton(record.button, slot.GetBuildTextId(), slot.GetBuildToolTipTextId());
        else
            SetControlVisible(record.button, false);
    } else if (record.slotState == tsbsBuilt && slot.GetType() != tstExcavations) {
        // Excavations do not come here: once built they fall to the last case, which hides the
        // button, as they have no upgrade.
        const SubStation* upgrade = FindStationTemplate(kUpgradeLevel, slot.GetType());
        if (!upgrade) return SetControlVisible(record.button, false);
        if (IsResearched(*upgrade))
            ShowActionButton(record.button, slot.GetUpgradeTextId(), slot.GetUpgradeToolTipTextId());
        else
            SetControlVisible(record.button, false);
    } else {
        SetControlVisible(record.button, false);
    }
    // The label and icon are set even when the button was hidden for want of permission or
    // research, so a mine on another owner's territory is still named.
    ShowLabel(record.label, slot.GetNameTextId());
    ShowPanelPicture(record.icon, GetStationPicture(slot));
}

void CTerritoryPanel::Close()
{
    // Tells ClosePanel whether the globe's selection is still the territory this panel shows, and
    // not one chosen since.
    ClosePanel(tool, [this](const CGeoSelection::SSelection& selected) {
        return selected.kind == CGeoSelection::kTerritory && selected.territoryOffs == territory;
    });
}

void CTerritoryPanel::OnActionButton(int index)
{
    CStratGame* game = GStratGame();
    // The index is checked before actions is read, and a click that arrives while no territory is
    // shown is dropped.
    if (game && index >= 0 && index < kActions && territory != kNone) Plan(*game, actions[index].slotType);
}

// A key acts as the buttons it stands for: only on records whose button is
// offered, so it never plans work the panel does not show.
void CTerritoryPanel::OnActionKey(int32_t action, bool pressed)
{
    CStratGame* game = GStratGame();
    if (!game || !pressed || territory == kNone || action < kFirstKeyAction || action > kLastKeyAction) return;
    // The loop goes on after a match because the mines share a key: with fuel and metal both
    // offered, action 178 plans both. Records without a known work are skipped.
    for (const SAction& record : actions) {
        const SSlotWork* work = WorkOfType(record.slotType);
        if (!work || work->keyAction != action || !record.button || record.button->IsHidden() ||
            record.button->IsDisabled())
            continue;
        Plan(*game, record.slotType);
    }
}

void CTerritoryPanel::Plan(CStratGame& game, int32_t slotType)
{
    // A slot type without a row gives no work and so no vehicle, and the call ends without a
    // message box.
    const SSlotWork* work = WorkOfType(slotType);
    CVehicleList& vehicles = game.GetVehicleList();
    const CVehicle* vehicle = work ? vehicles.Get(work->vehicle) : nullptr;
    // The crew is checked before the site, so an order that fails both tests shows one box, not
    // two.
    if (!vehicle || !CheckVehicleCrew(*vehicle, *window)) return;
    // The vehicles leave a territory alone while a battle waits there: an
    // order given now would be dropped when its turn came.
    if (work->position != tsMain && ExistMission(territory, true)) {
        // The geo-sonde is exempt from this test, as FillGeoSonde already withholds its button
        // under the same condition.
        ShowStratBox(*window, kCrewBoxFlags, sbSiteBattle);
        return;
    }
    work->plan(vehicles, territory);
    // The button of the planned work is disabled at the next refill.
    CTerritoryList& territories = game.GetTerritoryList();
    // The selection has not moved, so without this flag Update would return early and leave the
    // button enabled.
    if (territory >= 0 && territory < int(territories.Size())) territories.At(unsigned(territory)).changed = true;
}
