// The people window's action list, which activates the sheet of each action
// that applies to the selected person, the information window on the row
// selected in any information list, and the history sheet.
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/people/PeopleTexts.h"
#include "StratGameLib/people/StratUnit.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/units/UnitAttrSkills.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/UnitTrainings.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Which information list a row came from.
enum EInfoKind : int { ikNone = 0, ikAttribute, ikSkill, ikTraining, ikAvailableTraining, ikBuilding };
// The tabs of the training sheets among the action sheets.
constexpr int kFirstTrainingTab = 1;
// Inclusive: tabs 1 to 4 count as training sheets, 0 and 5 do not.
constexpr int kLastTrainingTab = 4;
// Pixels below the history text.
constexpr int kHistoryMargin = 10;

// Accepts any index, so callers can pass an active tab of -1 or an unchecked row value and get
// null back.
CGUIControl* SheetAt(const CGUITabSheet* tabs, int index)
{
    const CGUIControl* sheets = tabs ? tabs->GetSheetList() : nullptr;
    if (!sheets || index < 0 || index >= sheets->GetChildCount()) return nullptr;
    return dynamic_cast<CGUIControl*>(sheets->GetChild(index));
}

// An action row's value is the index of its sheet, stored by AddActionItem.
CGUIControl* SheetOfRow(const CGUITabSheet* tabs, const CGUIControl* row)
{
    return row ? SheetAt(tabs, GetListRowValue(*row)) : nullptr;
}

void Deselect(CGUIListBox* list)
{
    if (list) list->SelectItem(-1, false);
}

}  // namespace

// Null when no sheet is active or the active one lies outside the training tabs.
CGUIControl* CPeopleWnd::ActiveTrainingSheet() const
{
    const int active = tabSheetActions ? tabSheetActions->GetActiveTab() : -1;
    if (active < kFirstTrainingTab || active > kLastTrainingTab) return nullptr;
    return SheetAt(tabSheetActions, active);
}

// Rebuilds the action list for the selected person: fills each sheet that applies, adds a row for
// it, and tries to keep the player on the sheet, or at least the sort of sheet, seen before.
void CPeopleWnd::RefillActions()
{
    if (!listActions || !tabSheetActions) return;
    // Must be read before Clear, because the selected row is what leads back to the sheet.
    const CGUIControl* previous = SheetOfRow(tabSheetActions, listActions->GetSelectedItem());
    const bool trainingBefore = previous && (previous == soldierTraining || previous == scienceTraining ||
                                             previous == technicalTraining || previous == upgrade);
    listActions->Clear();
    const CGUIControl* choice = nullptr;
    // The sheet is the identity that survives the rebuild; row numbers differ from person to
    // person.
    const auto add = [&](CGUIControl* sheet) {
        AddActionItem(sheet);
        if (previous == sheet) choice = sheet;
    };
    // The training sheet the player looked at wins; else the first training
    // sheet follows one looked at before.
    const auto addTraining = [&](CGUIControl* sheet, int kind) {
        FillTrainingSheet(sheet, kind);
        AddActionItem(sheet);
        if (previous == sheet || (trainingBefore && !choice)) choice = sheet;
    };
    // A negative id means nobody is selected; the list then stays empty and is hidden below.
    const CStratUnit* person = selectedUnitId >= 0 ? GetSelectedStratUnit() : nullptr;
    if (person) {
        const bool robot = person->IsRobot();
        if (person->IsSoldier()) {
            FillLeveling();
            add(leveling);
            // Robots get the upgrade sheet in place of soldier training.
            if (!robot) addTraining(soldierTraining, tkSoldier);
        }
        if (robot) addTraining(upgrade, tkUpgrade);
        if (person->IsScientist()) addTraining(scienceTraining, tkScience);
        if (person->IsTechnician()) addTraining(technicalTraining, tkTechnical);
        FillHistory();
        add(history);
        // The dead keep their training and history sheets but get neither repair nor healing.
        if (!person->IsDead()) {
            if (robot) {
                FillRepairSheet();
                add(repair);
            } else if (person->IsSoldier()) {
                FillHealSheet();
                add(heal);
            }
        }
    }
    listActions->UpdateLayout(true, false);
    // The tab strip is hidden because the action list takes its place; its captions and models are
    // still read by AddActionItem.
    ShowControl(tabSheetActions->GetTabList(), false);
    const int rows = listActions->GetItemCount();
    ShowControl(tabSheetActions, rows > 0);
    ShowControl(listActions, rows > 0);
    if (rows == 0) return;
    // Falls back to the first row when the former sheet does not apply to this person.
    int selected = 0;
    // The choice itself is tested too, since a row without a sheet gives null and would otherwise
    // match an absent choice.
    for (int i = 0; i < rows; ++i)
        if (SheetOfRow(tabSheetActions, listActions->GetItem(i)) == choice && choice) selected = i;
    listActions->SelectItem(selected, true);
}

void CPeopleWnd::AddActionItem(CGUIControl* sheet)
{
    if (!sheet || !listActions || !tabSheetActions) return;
    // The sheet's place among the tabs is found by its name, and the same index serves for the row
    // value and for the tab's caption and model.
    const int index = tabSheetActions->FindSheetIndex(sheet->GetName().CStr());
    CGUIControl* row = listActions->AddItem("ItemAction", false);
    if (!row) return;
    SetListRowValue(*row, index);
    CGUIControl* model = GetControl(row, "ControlTabModel");
    const CGUIRadioButton* tabs = tabSheetActions->GetTabList();
    const CGUICheckBox* tab = tabs ? tabs->GetItem(index) : nullptr;
    // When the tab or the model control is missing the row remains usable, only without caption
    // and picture.
    if (!model || !tab) return;
    model->SetCaption(tab->GetCaption(), false);
    model->SetModel0(tab->GetModelName(0));
}

void CPeopleWnd::OnActionSelected(CGUICmdTarget*)
{
    CGUIControl* row = listActions ? listActions->GetSelectedItem() : nullptr;
    if (!row) return;
    const int selected = listActions->GetSelectedIndex();
    // Each row's model is set, not just the new one, so the mark of the row selected before is
    // removed.
    for (int i = 0; i < listActions->GetItemCount(); ++i)
        if (CGUIControl* model = GetControl(listActions->GetItem(i), "ControlTabModel"))
            model->SetSelected(i == selected);
    if (CGUIControl* sheet = SheetOfRow(tabSheetActions, row)) tabSheetActions->SelectTabBySheet(sheet);
    // The information shown belonged to a row that may be on the sheet just left, so the window is
    // hidden.
    ShowInfo(nullptr);
}

CGUIListBox* CPeopleWnd::NotifyingList(CGUICmdTarget* sender)
{
    // The climb starts at the sender itself, so both a list and any control nested in one of its
    // rows lead to the nearest enclosing list.
    for (CGUIHierarchyObject* node = sender; node; node = node->GetParent())
        if (auto* list = dynamic_cast<CGUIListBox*>(node)) return list;
    return nullptr;
}

void CPeopleWnd::OnInfoRowSelected(CGUICmdTarget* sender)
{
    CGUIListBox* list = NotifyingList(sender);
    // A sender outside any list, or a list with nothing selected, hides the information window.
    ShowInfo(list ? list->GetSelectedItem() : nullptr);
}

// Finds title and text by the row's control name, which tells the kind of record, and the row's
// value, which tells its index. It then clears the selection in the other information lists, so
// that one row at a time stands for the text shown.
void CPeopleWnd::ShowInfo(CGUIControl* row)
{
    if (!row) {
        ShowControl(infoWnd, false);
        return;
    }
    const CStratUnit* person = selectedUnitId >= 0 ? GetSelectedStratUnit() : nullptr;
    CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    // Without a person's unit nothing is changed, and whatever the window showed remains.
    if (!unit || !infoWnd) return;
    const tvk::CString& name = row->GetName();
    const int value = GetListRowValue(*row);
    tvk::CMLString title;
    tvk::CMLString text;
    int kind = ikNone;
    // These names must match the window file letter for letter, the spelling of the first one
    // included.
    if (name == "ItemAtribute" || name == "ItemSkill") {
        const CUnitAttrSkillList& list = unit->GetAttrSkillList();
        const bool attribute = name == "ItemAtribute";
        const int count = int(attribute ? list.GetAttributes().size() : list.GetSkills().size());
        // The value is checked against the list it indexes, attributes or skills, before either is
        // read below.
        if (value < 0 || value >= count) return;
        if (attribute) {
            const SubAttribute* record = list.GetAttributes()[size_t(value)].GetRecord();
            if (!record) return;
            title = record->nameText;
            text = record->descriptionText;
        } else {
            const Skill* record = list.GetSkills()[size_t(value)].GetRecord();
            if (!record) return;
            title = record->localizedName;
            text = record->localizedDescription;
        }
        kind = attribute ? ikAttribute : ikSkill;
    } else if (name == "ItemTraining" || name == "ItemAvailableTraining") {
        // Both kinds of training row carry an index into the same list of the unit; the name only
        // decides which list box keeps its selection.
        const CUnitTraining* entry = unit->GetTrainings().GetTraining(value);
        const SubTraining* record = entry ? entry->GetRecord() : nullptr;
        if (!record) return;
        title = record->nameText;
        text = record->descriptionText;
        kind = name == "ItemTraining" ? ikTraining : ikAvailableTraining;
    } else if (name == "ControlBuilding") {
        const CBasePlatBuilding* building = BuildingOfRow(row);
        if (!building || !building->GetTemplate()) return;
        title = building->GetTemplate()->GetName();
        text = building->GetTemplate()->description;
        kind = ikBuilding;
    } else {
        // A row of an unknown name leaves the window and all selections as they were.
        return;
    }
    if (CGUIControl* label = GetControl(infoWnd, "LabelInfo")) label->SetCaption(title, false);
    SetSingleRowText(GetListBox(infoWnd, "ListboxInfo"), "ControlInfoText", text);
    infoWnd->Show();
    // The list the row came from is spared by its kind; a skill row, for instance, clears the
    // attributes but not the skills.
    if (kind != ikAttribute) Deselect(listAttributes);
    if (kind != ikSkill) Deselect(listSkills);
    const int active = tabSheetActions ? tabSheetActions->GetActiveTab() : -1;
    // The training lists sit inside the active sheet, so they are looked up there and only when a
    // training tab is in front.
    if (active >= kFirstTrainingTab && active <= kLastTrainingTab) {
        CGUIControl* sheet = SheetAt(tabSheetActions, active);
        if (!sheet) return;
        if (kind != ikTraining) Deselect(GetListBox(sheet, "ListboxTrainings"));
        if (kind != ikAvailableTraining) Deselect(GetListBox(sheet, "ListboxAvailableTrainings"));
    }
    // The two building lists share one kind, so a building row leaves the selections of both
    // alone.
    if (kind != ikBuilding) {
        Deselect(listBuildingsAll);
        Deselect(listBuildingsContext);
    }
}

void CPeopleWnd::FillHistory()
{
    const CStratUnit* person = GetSelectedStratUnit();
    if (!person || !history) return;
    const CVYXUnit* unit = person->GetUnit();
    // Without a character template the name label is not written.
    if (unit && unit->GetCharacterTemplate())
        if (CGUIControl* name = GetControl(history, "LabelHistoryName")) name->SetCaption(unit->GetName(), false);
    CGUIListBox* list = GetListBox(history, "ListboxHistory");
    BeginListFill(list);
    // The whole biography goes into a single row, whose icon is not needed and is hidden.
    if (CGUIControl* row = NextListRow(list, "ItemHistory")) {
        ShowControl(GetControl(row, "ControlHistoryIcon"), false);
        tvk::CMLString biography;
        GetBiography(*person, biography);
        if (CGUIControl* text = GetControl(row, "LabelHistoryText")) {
            text->SetHypertext(true);
            text->SetCaption(biography, false);
            // Must follow SetCaption, since the height is measured from the text just set: a text
            // 120 pixels high makes the row 130.
            row->Resize(row->GetWidth(), text->GetTextHeight() + kHistoryMargin, false);
        }
    }
    // Closes the fill opened by BeginListFill; the two calls belong together around the row
    // request.
    EndListFill(list, true);
}
