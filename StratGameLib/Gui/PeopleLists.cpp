// The people window's four people lists, the selection of a person and the
// panel on the selected person.
#include <vector>

#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/PeopleTexts.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/UnitTrainings.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "tvk/strings/MLString.h"

namespace {

// Sorts the barracks' people into available, drones, aliens and inactive, fills one list for each,
// and keeps the selected person in view. selectedUnitId and selectedFromInactive together hold the
// selection, and the info panel and action sheets are filled after they are set. Selecting a row
// notifies the list handlers, so a refill can change this shared state while it runs. The fills
// also gather the window's flags, some of which are reset in one fill and set in another, so their
// order matters.
constexpr int kHumanRace = 1;
constexpr int kRobotRace = 5;
// The race index of the trainings that count towards the multi-class comment.
constexpr int kHumanTrainingRace = 1;

using People = std::vector<CStratUnit*>;

// Opens the fill of `list` with nothing selected.
void BeginPeopleFill(CGUIListBox* list)
{
    BeginListFill(list);
    if (list) list->SelectItem(-1, false);
}

void SetCountLabel(CGUIListBox* list, int rows, int total)
{
    CGUIControl* label = list ? GetControl(list, "LabelPeopleNumber") : nullptr;
    if (!label) return;
    // A negative total means the count stands alone: 3 rows of 12 give "3/12", while a total of -1
    // gives "3".
    const std::string text = total < 0 ? std::to_string(rows) : std::to_string(rows) + "/" + std::to_string(total);
    label->SetCaptionText(text.c_str());
}

// Selects `row` with notification; answers whether there was one.
bool SelectRow(CGUIListBox* list, CGUIControl* row)
{
    if (!list || !row) return false;
    list->SelectItemControl(row, true);
    return true;
}

int RowPersonId(CGUIListBox* list)
{
    // No list or no selected row gives -1, the same value that stands for no selection in
    // selectedUnitId.
    CGUIControl* row = list ? list->GetSelectedItem() : nullptr;
    return row ? GetListRowValue(*row) : -1;
}

}  // namespace

void CPeopleWnd::RefillPeopleLists(int32_t unitId)
{
    listsDirty = false;
    ++refills;
    // A negative id asks to keep the current selection, so it has to be read before the next line
    // clears it.
    if (unitId < 0) unitId = selectedUnitId;
    selectedUnitId = -1;
    const CStratBarracks* barracks = GStratBarracks();
    People people, drones, aliens, dead;
    if (barracks) {
        for (int id = 0; id < barracks->Size(); ++id) {
            CStratUnit* person = barracks->Get(id);
            const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
            if (!unit || !unit->GetRace()) continue;
            // Anything that is neither human nor robot goes to the aliens. Units without a race
            // were skipped above and appear in no living list.
            const int kind = unit->GetRace()->raceKind;
            (kind == kHumanRace ? people : kind == kRobotRace ? drones : aliens).push_back(person);
        }
        for (int index = 0; index < barracks->GetDeadCount(); ++index)
            if (CStratUnit* person = barracks->GetDead(index)) dead.push_back(person);
    }
    // The dead are left out of the total, so the living lists show their share of the living only.
    const int total = int(people.size() + drones.size() + aliens.size());
    // The fillers' selections notify the list handlers, which change the flag.
    const bool fromInactive = selectedFromInactive;
    // The id is looked for either among the living or among the dead, never in both, and the other
    // side gets -1.
    const int32_t liveId = fromInactive ? -1 : unitId;
    int found = -1;
    // A later match replaces an earlier one. For a selected drone, the first fill selects the
    // first available person and answers false, then FillDrones selects the drone and sets its
    // tab. For an inactive person, the first fill may answer true for its first row, but
    // FillInactive runs last and wins.
    if (FillAvailablePeople(people, total, liveId)) found = ptAvailable;
    if (FillDrones(drones, total, liveId)) found = ptDrones;
    if (FillAliens(aliens, total, liveId)) found = ptAliens;
    if (FillInactive(dead, fromInactive ? unitId : -1)) found = ptInactive;
    if (found >= 0 && tabSheetPeoples) tabSheetPeoples->SelectTab(found, true);
}

bool CPeopleWnd::FillAvailablePeople(const People& people, int total, int32_t unitId)
{
    // These flags describe this list alone, so they are cleared here and gathered again over the
    // loop.
    flags.anyBadlyWounded = flags.anyLevelUp = flags.newTrainings = flags.multiClassTraining = false;
    CGUIListBox* list = listAvailablePeople;
    BeginPeopleFill(list);
    CGUIControl* toSelect = nullptr;
    CGUIControl* first = nullptr;
    for (CStratUnit* person : people) {
        CGUIControl* row = NextListRow(list, "ItemAvailablePeople");
        FillPersonRow(person, row, true, &flags.anyLevelUp);
        if (!first) first = row;
        if (row && person->id == unitId) toSelect = row;
        const CUnitHealth* health = person->GetHealth();
        if (health && health->IsBadlyWounded()) flags.anyBadlyWounded = true;
        CountTrainings(*person);
    }
    EndListFill(list, true);
    SetCountLabel(list, int(people.size()), total);
    // With -1 the first row counts as the wanted one and the answer is true. With an id that is
    // not in this list the first row is still selected below, but the answer is false, so the tab
    // does not switch because of it.
    if (unitId == -1) toSelect = first;
    if (SelectRow(list, toSelect)) return true;
    SelectRow(list, first);
    return false;
}

void CPeopleWnd::CountTrainings(CStratUnit& person)
{
    CVYXUnit* unit = person.GetUnit();
    if (!unit) return;
    CUnitTrainingList& trainings = unit->GetTrainings();
    CStratUnitTrainingList& state = person.GetTrainingList();
    int open = 0;
    int done = 0;
    for (int i = 1; i < trainings.GetCount(); ++i) {
        const CUnitTraining* entry = trainings.GetTraining(i);
        ++(entry->IsCompleted() ? done : open);
        const SubTraining* record = entry->GetRecord();
        if (!record || record->raceIndex != kHumanTrainingRace) continue;
        for (int role = 0; role < 3; ++role)
            if (state.CanStartTraining(i, role, false, true, false, false, true, true)) flags.multiClassTraining = true;
    }
    // The sum is compared, so a training that merely moves from open to done is not new: 3 open
    // and 1 done, then 2 and 2, stays at 4. The counts are stored right after, so a new training
    // raises the flag on the first refill that sees it and not on the next.
    if (open + done > state.shownOpenCount + state.shownDoneCount) flags.newTrainings = true;
    state.shownOpenCount = open;
    state.shownDoneCount = done;
}

bool CPeopleWnd::FillDrones(const People& drones, int total, int32_t unitId)
{
    // hasAliens is cleared here but set in FillAliens, so the drones must be filled first.
    flags.hasDrones = flags.hasAliens = flags.droneNeedsRepair = false;
    CGUIListBox* list = listDrones;
    BeginPeopleFill(list);
    CGUIControl* toSelect = nullptr;
    for (CStratUnit* person : drones) {
        CGUIControl* row = NextListRow(list, "ItemAvailableDrone");
        FillDroneRow(person, row, false, nullptr);
        if (row && person->id == unitId) toSelect = row;
        flags.hasDrones = true;
        const CUnitHealth* health = person->GetHealth();
        if (health && health->IsBadlyWounded()) flags.droneNeedsRepair = true;
    }
    EndListFill(list, true);
    SetCountLabel(list, int(drones.size()), total);
    // Unlike FillAvailablePeople, this falls back to no row: without a match nothing is selected
    // and the answer is false.
    return SelectRow(list, toSelect);
}

bool CPeopleWnd::FillAliens(const People& aliens, int total, int32_t unitId)
{
    CGUIListBox* list = listAliens;
    BeginPeopleFill(list);
    CGUIControl* toSelect = nullptr;
    for (CStratUnit* person : aliens) {
        CGUIControl* row = NextListRow(list, "ItemAliens");
        FillPersonRow(person, row, true, nullptr);
        if (row && person->id == unitId) toSelect = row;
        flags.hasAliens = true;
    }
    EndListFill(list, true);
    SetCountLabel(list, int(aliens.size()), total);
    return SelectRow(list, toSelect);
}

bool CPeopleWnd::FillInactive(const People& dead, int32_t unitId)
{
    CGUIListBox* list = listInactive;
    BeginPeopleFill(list);
    CGUIControl* toSelect = nullptr;
    for (CStratUnit* person : dead) {
        const bool robot = person->IsRobot();
        // Robots and others use different row kinds in the same list, and the filler below has to
        // fit the row chosen here.
        CGUIControl* row = NextListRow(list, robot ? "ItemInactiveDrone" : "ItemInactive");
        if (robot)
            FillDroneRow(person, row, false, nullptr);
        else
            FillPersonRow(person, row, false, nullptr);
        if (row && person->id == unitId) toSelect = row;
    }
    EndListFill(list, true);
    SetCountLabel(list, int(dead.size()), -1);
    return SelectRow(list, toSelect);
}

void CPeopleWnd::OnPeopleTabChanged(CGUICmdTarget*)
{
    if (!tabSheetPeoples) return;
    const int active = tabSheetPeoples->GetActiveTab();
    auto* sheet = dynamic_cast<CGUIListBox*>(tabSheetPeoples->GetActiveSheet());
    selectedUnitId = RowPersonId(sheet);
    selectedFromInactive = active == ptInactive;
    // A tab opened without a selection selects its first visible row with notification and
    // returns, leaving the panel to the list's handler. Going on would fill the panel for -1,
    // which hides it.
    if (selectedUnitId == -1 && sheet && sheet->GetItemCount() > 0 && !sheet->GetItem(0)->IsHidden()) {
        sheet->SelectItem(0, true);
        return;
    }
    FillPeopleInfo();
    RefillActions();
}

void CPeopleWnd::SelectFromList(CGUIListBox* list, int tab)
{
    // A notification without a selected row is ignored, so clearing a list does not wipe the
    // selection.
    if (!list || !list->GetSelectedItem()) return;
    selectedUnitId = RowPersonId(list);
    selectedFromInactive = tab == ptInactive;
    FillPeopleInfo();
    RefillActions();
    // The tab is switched last, when the selection is already set, so a handler run by the switch
    // finds the new person.
    if (tabSheetPeoples) tabSheetPeoples->SelectTab(tab, true);
}

void CPeopleWnd::OnPortraitClicked(CGUICmdTarget* sender)
{
    auto* portrait = dynamic_cast<CGUIControl*>(sender);
    if (!portrait) return;
    selectedUnitId = GetListRowValue(*portrait);
    // Slot portraits carry the id of a living person from the barracks, so a flag left over from
    // the inactive tab must not stay set.
    selectedFromInactive = false;
    FillPeopleInfo();
    RefillActions();
}

void CPeopleWnd::FillPeopleInfo()
{
    // No selection hides the panel. A person without a character template, further down, leaves it
    // as it was.
    if (selectedUnitId < 0) {
        ShowControl(peopleInfo, false);
        return;
    }
    const CStratUnit* person = GetSelectedStratUnit();
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
    if (!character || !peopleInfo) return;
    if (CGUIControl* picture = GetControl(peopleInfo, "ControlPeopleInfoPic")) {
        picture->SetTypeLabel();
        picture->SetModel0(character->g_ifacehead2dbigid.CStr());
    }
    if (CGUIControl* name = GetControl(peopleInfo, "LabelPeopleInfoName")) name->SetCaption(unit->GetName(), false);
    tvk::CMLString info;
    GetInfoText(*person, info);
    SetSingleRowText(GetListBox(peopleInfo, "ListboxPeopleInfo"), "ItemPeopleInfo", info);
    // Shown only after it is filled, which also undoes the hiding done for an empty selection.
    peopleInfo->Show();
}
