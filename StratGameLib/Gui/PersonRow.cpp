/*
 * Fills one row of a person list from a strategic unit: identity and portrait first, then the
 * state icons, then the levels. FillPersonRow is the general entry and passes robots on to
 * FillDroneRow, and both share FillCommon for the parts the two row kinds have in common. The
 * controls themselves carry state between fills: the row value of the row is the person id, and
 * the row values of certain level controls are the levels last seen. For that reason the old
 * values have to be read before the new ones are written.
 */
#include "StratGameLib/Gui/PersonRow.h"

#include <cstring>

#include "StratGameLib/Gui/PersonBusy.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratUnit.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kFrame = "Ramecek 50x60";
constexpr const char* kAwayFrame = "Ramecek 50x60 Red";
constexpr const char* kSlotFrame = "Ramecek 25x30";
constexpr const char* kAwaySlotFrame = "Ramecek 25x30 Red";
// The people window's rows name their person beside the face; the other
// windows' person rows have no such label.
constexpr const char* kNameLabel = "LabelPersonName";

// What both row kinds need of a person.
struct SRowPerson {
    const CVYXUnit* unit = nullptr;
    const SubCharacter* character = nullptr;
    const CUnitExperience* soldier = nullptr;
    const CUnitHealth* health = nullptr;
};

// Collects the pointers a fill needs and answers false when the unit, race, character or soldier
// experience is missing. On false `out` may be partly set, so callers must drop it. The pointers
// belong to the person's unit and its data and are meant for the current fill only.
bool ReadPerson(const CStratUnit& person, SRowPerson& out)
{
    CVYXUnit* unit = person.GetUnit();
    if (!unit || !unit->GetRace()) return false;
    out.unit = unit;
    out.character = unit->GetCharacterTemplate();
    out.soldier = unit->GetExperienceMng().GetExperience(CUnitExperience::kSoldier);
    out.health = &unit->GetHealth();
    return out.character && out.soldier;
}

// The row and its portrait from either of them.
struct SRowParts {
    CGUIControl* row = nullptr;
    CGUIControl* portrait = nullptr;
};

// Callers may hand over the row or the portrait inside it, and the control's name tells which. The
// row is null when a portrait's parent is not a CGUIControl, and the portrait is null when the row
// has none; callers check the row, FillCommon the portrait.
SRowParts RowParts(CGUIControl* control)
{
    if (std::strcmp(control->GetName().CStr(), kPortraitName) == 0)
        return {dynamic_cast<CGUIControl*>(control->GetParent()), control};
    return {control, GetControl(control, kPortraitName)};
}

void SetRoot(CGUIControl* control)
{
    if (control) control->SetRootForGraphics(true);
}

// Steps shared by both rows: the ids, the drag, the face and the frame.
// Answers whether the row showed this person before.
bool FillCommon(const CStratUnit& person, const SRowPerson& parts, const SRowParts& row, bool draggable)
{
    // Read before the next statement overwrites the id, otherwise each refill would look like the
    // same person and a reused row could report somebody else's level as a gain.
    const bool samePerson = GetListRowValue(*row.row) == person.id;
    SetListRowValue(*row.row, person.id);
    if (row.portrait) {
        SetListRowValue(*row.portrait, person.id);
        if (draggable) row.portrait->SetDragEnabled(true);
        row.portrait->SetModel0(parts.character->g_ifacehead2did.CStr());
    }
    if (auto* name = dynamic_cast<CGUIControl*>(FindControl(row.row, kNameLabel)))
        name->SetCaption(parts.unit->GetName(), false);
    const CPGraphicList* graphics = GetPGraphicList();
    // PersonFrameName gives the name of a graphic, which the graphics list turns into the file the
    // row shows.
    if (graphics) row.row->SetModel0(graphics->GetFile(PersonFrameName(person)).c_str());
    return samePerson;
}

// A level gained since the last fill of this row: the stored level was
// above 0 and is now exceeded.
bool Gained(int stored, int shown) { return stored > 0 && stored < shown; }

// The busy icon borrows its look from the home building's template: the building's name as tooltip
// and its people mark as picture. An idle person's icon keeps its old picture, which does not
// matter while it is hidden.
void ShowBusy(const CStratUnit& person, CGUIControl* icon)
{
    const bool busy = IsPersonBusy(person);
    ShowControl(icon, busy);
    const CBase* base = GBase();
    const CBasePlatBuilding* home = base ? base->GetBuildingById(person.home) : nullptr;
    if (!busy || !icon || !home || !home->GetTemplate()) return;
    icon->SetTooltip(home->GetTemplate()->GetName());
    icon->SetModel0(home->GetTemplate()->g_peoplemarkid.CStr());
}

}  // namespace

const char* PersonFrameName(const CStratUnit& person)
{
    const CUnitHealth* health = person.GetHealth();
    // A dead person keeps the plain frame wherever they are, and so does one without health data.
    const bool away = health && !health->IsDead() && !person.IsAtBase();
    return away ? kAwayFrame : kFrame;
}

const char* SlotFrameName(const CStratUnit* person)
{
    return person && !person->IsAtBase() ? kAwaySlotFrame : kSlotFrame;
}

void SetLevelIcon(int level, CGUIControl* control)
{
    if (!control) return;
    ShowControl(control, level > 0);
    SetControlNumber(control, level);
}

void FillPersonRow(const CStratUnit* person, CGUIControl* control, bool draggable, bool* levelUpFlag)
{
    if (!person || !control) return;
    const CVYXUnit* unit = person->GetUnit();
    if (!unit || !unit->GetRace()) return;
    // Robots branch off before any row control is looked up, because the drone row has differently
    // named icons.
    if (unit->IsRobot()) {
        FillDroneRow(person, control, draggable, levelUpFlag);
        return;
    }
    SRowPerson parts;
    if (!ReadPerson(*person, parts)) return;
    const SRowParts row = RowParts(control);
    if (!row.row) return;
    CGUIControl* heal = GetControl(row.row, "ControlHealIcon");
    CGUIControl* busy = GetControl(row.row, "ControlBusyIcon");
    CGUIControl* training = GetControl(row.row, "ControlTrainingIcon");
    CGUIControl* soldierLevel = GetControl(row.row, "ControlSoldierLvl");
    CGUIControl* researchLeft = GetControl(row.row, "ControlResearchLvlLeft");
    CGUIControl* mechanicalLeft = GetControl(row.row, "ControlMechanicalLvlLeft");
    CGUIControl* researchRight = GetControl(row.row, "ControlResearchLvlRight");
    CGUIControl* mechanicalRight = GetControl(row.row, "ControlMechanicalLvlRight");
    SetRoot(row.row);
    for (CGUIControl* part :
         {heal, busy, training, soldierLevel, researchLeft, mechanicalLeft, researchRight, mechanicalRight})
        SetRoot(part);
    const bool samePerson = FillCommon(*person, parts, row, draggable);

    const bool dead = parts.health->IsDead();
    // Wounds and undistributed points are shown for the living only; the busy icon below has no
    // such condition.
    ShowControl(heal, !dead && parts.health->IsBadlyWounded());
    ShowControl(training, !dead && parts.soldier->GetPointsToDistributeTotal() >= 1);
    ShowBusy(*person, busy);

    const CUnitExperienceMng& careers = unit->GetExperienceMng();
    const int soldierRank = careers.GetExperience(CUnitExperience::kSoldier)->GetCurrentLevel();
    const int scientistRank = careers.GetExperience(CUnitExperience::kScientist)->GetCurrentLevel();
    const int technicianRank = careers.GetExperience(CUnitExperience::kTechnician)->GetCurrentLevel();
    // Rows are refilled for different people, so all five level icons are hidden first and only
    // those chosen below come back.
    for (CGUIControl* level : {soldierLevel, researchLeft, mechanicalLeft, researchRight, mechanicalRight})
        ShowControl(level, false);
    // -1 stands for no level on that side. It is also what gets stored for the next fill, where
    // Gained ignores it because it is not above 0.
    int left = -1;
    int right = -1;
    // At most two careers fit: the left one by priority soldier, scientist, technician, the right
    // one the next in that order with a level. Soldier 3, scientist 0, technician 2 gives left 3
    // and right 2 in the mechanical icon; soldier 3, scientist 1, technician 2 gives left 3 and
    // right 1, and the technician level is not shown.
    if (soldierRank >= 1) {
        SetLevelIcon(left = soldierRank, soldierLevel);
        if (scientistRank > 0)
            SetLevelIcon(right = scientistRank, researchRight);
        else if (technicianRank > 0)
            SetLevelIcon(right = technicianRank, mechanicalRight);
    } else if (scientistRank >= 1) {
        SetLevelIcon(left = scientistRank, researchLeft);
        if (technicianRank > 0) SetLevelIcon(right = technicianRank, mechanicalRight);
    } else if (technicianRank >= 1) {
        SetLevelIcon(left = technicianRank, mechanicalLeft);
    }
    // Without a flag the stored levels stay untouched too, so a fill that cannot report a gain
    // does not use it up.
    if (!levelUpFlag) return;
    // The levels shown at the last fill are kept in two of the level controls.
    if (samePerson && ((soldierLevel && Gained(GetListRowValue(*soldierLevel), left)) ||
                       (mechanicalLeft && Gained(GetListRowValue(*mechanicalLeft), right))))
        *levelUpFlag = true;
    // Stored only after the comparison above, which needs the previous values. The soldier control
    // holds the left level and the mechanical one the right level, whichever icons are visible.
    // With 2 and -1 stored and 3 and 1 shown now, the left side reports a gain, while the right
    // side's first level does not.
    if (soldierLevel) SetListRowValue(*soldierLevel, left);
    if (mechanicalLeft) SetListRowValue(*mechanicalLeft, right);
}

void FillDroneRow(const CStratUnit* person, CGUIControl* control, bool draggable, bool* levelUpFlag)
{
    if (!person || !control) return;
    const CVYXUnit* unit = person->GetUnit();
    // Repeats the robot test because this function can also be called directly, not just through
    // FillPersonRow.
    if (!unit || !unit->IsRobot()) return;
    SRowPerson parts;
    if (!ReadPerson(*person, parts)) return;
    const SRowParts row = RowParts(control);
    if (!row.row) return;
    CGUIControl* level = GetControl(row.row, "ControlDroneLvlIcon");
    CGUIControl* number = GetControl(row.row, "ControlDroneNumberIcon");
    CGUIControl* upgrade = GetControl(row.row, "ControlUpgradeIcon");
    CGUIControl* repair = GetControl(row.row, "ControlRepairIcon");
    for (CGUIControl* part : {level, number, upgrade, repair}) SetRoot(part);
    const bool samePerson = FillCommon(*person, parts, row, draggable);

    const bool dead = parts.health->IsDead();
    ShowControl(repair, !dead && parts.health->IsBadlyWounded());
    ShowControl(upgrade, !dead && parts.soldier->GetPointsToDistributeTotal() > 0);
    SetControlNumber(number, unit->GetRobotNumber());
    // A robot has one level on its row, taken from the soldier career, so a single control is
    // enough to remember it.
    const int shown = parts.soldier->GetCurrentLevel();
    SetLevelIcon(shown, level);
    if (!levelUpFlag || !level) return;
    // Compared before being overwritten, as in the person row: stored 1 and shown 2 for the same
    // robot sets the flag, stored 0 and shown 1 does not.
    if (samePerson && Gained(GetListRowValue(*level), shown)) *levelUpFlag = true;
    SetListRowValue(*level, shown);
}
