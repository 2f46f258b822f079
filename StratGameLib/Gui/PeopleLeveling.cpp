// The people window's leveling sheet: a soldier's points to distribute are
// spent on attributes one at a time, taken back until confirmed, and
// confirmed with "ButtonConfirm"; the person's skills are listed beside.
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/people/StratUnit.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/units/UnitAttrSkills.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlCaption.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// A refill keeps the row the player selected marked.
void MarkSelectedAgain(CGUIListBox* list, bool reselect)
{
    // Without the reselect flag the list is left as the fill made it.
    CGUIControl* row = reselect && list ? list->GetSelectedItem() : nullptr;
    if (row) row->SetSelected(true);
}

}  // namespace

void CPeopleWnd::FillLeveling()
{
    // The flag is read before it is cleared. It tells a refill after an attribute change, which
    // keeps the marked rows, from a first fill, which does not.
    const bool reselect = levelingDirty;
    levelingDirty = false;
    const CStratUnit* person = GetSelectedStratUnit();
    CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    const CUnitExperience* soldier = unit ? unit->GetExperienceMng().GetExperience(CUnitExperience::kSoldier) : nullptr;
    // The sheet works on soldier experience alone; a person without it leaves the lists untouched.
    if (!soldier) return;
    const int points = soldier->GetPointsToDistribute();
    const int total = soldier->GetPointsToDistributeTotal();
    const CUnitAttrSkillList& list = unit->GetAttrSkillList();

    BeginListFill(listAttributes);
    int index = 0;
    for (const CUnitAttribute& attribute : list.GetAttributes()) {
        CGUIControl* row = NextListRow(listAttributes, "ItemAtribute");
        // The index advances even when no row could be had, so a row's value stays the attribute's
        // position in the list. ChangeAttribute depends on this to find the attribute again.
        const int value = index++;
        if (!row) continue;
        SetListRowValue(*row, value);
        if (const SubAttribute* record = attribute.GetRecord())
            SetControlCaption(GetControl(row, "LabelAtributeName"), record->nameText);
        SetControlCaption(GetControl(row, "LabelAtributeLvl"), attribute.GetLevelText());
        const int level = attribute.GetDistLevel();
        // Points can be added while some remain and the planned level is below the maximum. They
        // can be taken back only down to the confirmed level: with level 3 confirmed and 5
        // planned, two steps down are possible, then the button disappears.
        ShowControl(GetButton(row, "ButtonAtributeUp"), points > 0 && level < CUnitAttribute::kMaxLevel);
        ShowControl(GetButton(row, "ButtonAtributeDown"), level > attribute.GetLevel());
    }
    EndListFill(listAttributes, true);
    MarkSelectedAgain(listAttributes, reselect);

    BeginListFill(listSkills);
    index = 0;
    for (const CUnitSkill& skill : list.GetSkills()) {
        CGUIControl* row = NextListRow(listSkills, "ItemSkill");
        const int value = index++;
        if (!row) continue;
        SetListRowValue(*row, value);
        if (const Skill* record = skill.GetRecord())
            SetControlCaption(GetControl(row, "LabelSkillName"), record->localizedName);
        SetControlCaption(GetControl(row, "LabelSkillLvl"), skill.GetLevelText());
    }
    EndListFill(listSkills, true);
    MarkSelectedAgain(listSkills, reselect);

    SetControlNumber(GetControl(leveling, "LabelLvlUpsNumber"), points);
    // Confirming makes sense only once something is spent. With 4 points in total the button is
    // hidden at 4 left and appears at 3.
    ShowControl(buttonConfirm, total > 0 && points < total);
}

void CPeopleWnd::ChangeAttribute(CGUICmdTarget* button, bool up)
{
    const CStratUnit* person = GetSelectedStratUnit();
    CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    auto* control = dynamic_cast<CGUIWnd*>(button);
    // The button must be a direct child of its list row, because the row holds the attribute's
    // position.
    auto* row = control ? dynamic_cast<CGUIControl*>(control->GetParent()) : nullptr;
    if (!unit || !row) return;
    CUnitAttrSkillList& list = unit->GetAttrSkillList();
    const int index = GetListRowValue(*row);
    if (index < 0 || index >= int(list.GetAttributes().size())) return;
    // The row value is only a position in the list; the record's own index is what the change
    // calls take.
    const SubAttribute* record = list.GetAttributes()[size_t(index)].GetRecord();
    if (!record) return;
    if (up)
        list.IncreaseAttribute(record->index);
    else
        list.DecreaseAttribute(record->index);
    // Only the flag is set here. The pressed button itself lies in a row of the list that a refill
    // would rework.
    levelingDirty = true;
}

void CPeopleWnd::OnAttributeUp(CGUICmdTarget* sender) { ChangeAttribute(sender, true); }

void CPeopleWnd::OnAttributeDown(CGUICmdTarget* sender) { ChangeAttribute(sender, false); }

void CPeopleWnd::OnConfirm(CGUICmdTarget*)
{
    const CStratUnit* person = GetSelectedStratUnit();
    CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    if (!unit) return;
    unit->GetExperienceMng().CommitDistribution();
    levelingDirty = true;
    // The id is passed by value, so it survives the refill resetting selectedUnitId, and the same
    // person can be selected again.
    RefillPeopleLists(selectedUnitId);
}
