// The people window's lists of working buildings with their people slots,
// and the assignment of people to buildings by drag and drop: a person's
// portrait from the people lists or from another building's slot onto a
// building row, or a slot portrait back onto the people lists.
#include <cstring>

#include "StratGameLib/Gui/ControlDrag.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/PersonRow.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Lists the base's built buildings with a nested list of the people in their slots, and turns
// portrait drops into slot changes. Each building row carries its building's platform and offset
// packed into one number, and each portrait carries its person's id. A drop therefore needs only
// the dragged control and the target row to find both the person and the building. The drop code
// changes slots and sets dirty flags but never refills a list itself, while the radio and tab
// handlers refill the context list at once.
constexpr const char* kBuildingRow = "ControlBuilding";
constexpr const char* kSlotPortrait = "ControlXichtPanel";
constexpr const char* kPersonPortrait = "ControlUnit";
constexpr const char* kEmptyPlacePortrait = "Interface/Models/Faces/EmptyPlace.txt";
// The radio items of the building lists.
constexpr int kAllBuildings = 0;
constexpr int kContextBuildings = 1;
// Building mask bits: the all-buildings list, then the context list per sheet.
constexpr int kMaskAll = 0x1;
// The context bits are tested one at a time, for the active sheet only. A mask of 0x21 puts a
// building on the all-buildings list and on the heal sheet's context list, while 0x20 leaves it
// off the all-buildings list.
constexpr int kMaskLeveling = 0x2;
constexpr int kMaskSoldierTraining = 0x4;
constexpr int kMaskScienceTraining = 0x8;
constexpr int kMaskTechnicalTraining = 0x10;
constexpr int kMaskHeal = 0x20;
constexpr int kMaskHistory = 0x40;
// A building row keeps its building's id as platform * kOffsets + offset.
constexpr int kOffsets = 4096;
// Slot portraits are drawn below the dragged portraits.
constexpr int kPortraitLayer = -4;

// The five centre platforms hold the base's core and list nothing.
bool IsCentre(int row, int column)
{
    // The five cells form a plus: (2,1), (2,2), (2,3), (1,2) and (3,2). Corner neighbours such as
    // (1,1) are ordinary platforms.
    return (row == 2 && column >= 1 && column <= 3) || (column == 2 && (row == 1 || row == 3));
}

std::string FrameFile(const char* name)
{
    // Without a graphics list the result is an empty string, so callers can use c_str() on it in
    // either case.
    const CPGraphicList* graphics = GetPGraphicList();
    return graphics ? graphics->GetFile(name) : std::string();
}

// The building row a slot list (or anything in a building row) lies in.
const CGUIControl* EnclosingBuildingRow(const CGUIHierarchyObject* node)
{
    // The walk starts at the node itself, so a building row passed in is its own answer. A null
    // node, or a chain without such a row, gives null.
    for (; node; node = node->GetParent()) {
        const auto* control = dynamic_cast<const CGUIControl*>(node);
        if (IsControlNamed(control, kBuildingRow)) return control;
    }
    return nullptr;
}

bool TakesPerson(const CBasePlatBuilding* building, int id)
{
    // The null test comes first so that drop code can pass on a failed row lookup unchecked.
    return building && building->GetFreeSlotCount() > 0 && building->CanTakeUnit(id);
}

}  // namespace

// Undoes the packing done in FillBuildings. Taking five platforms a side as an example, row 3,
// column 4, offset 2 is stored as (3 * 5 + 4) * 4096 + 2 = 77826. Dividing by 4096 gives platform
// 19, which splits into 19 / 5 = 3 and 19 % 5 = 4, and the remainder 2 is the offset.
CBasePlatBuilding* CPeopleWnd::BuildingOfRow(const CGUIControl* row)
{
    CBase* base = GBase();
    // A missing row counts as -1, so it leaves by the same test as a row that holds no building.
    const int value = row ? GetListRowValue(*row) : -1;
    if (!base || value < 0) return nullptr;
    // This holds only while offsets stay below kOffsets; a larger one would spill into the
    // platform number and name another building.
    const int plat = value / kOffsets;
    return base->GetBuildingById({plat / CBase::kPlatsPerSide, plat % CBase::kPlatsPerSide, value % kOffsets});
}

bool CPeopleWnd::ContextListsBuilding(int mask) const
{
    // With no active sheet there is nothing to filter by, so every mask passes. Repair and upgrade
    // list no buildings at all.
    const CGUIWnd* active = tabSheetActions ? tabSheetActions->GetActiveSheet() : nullptr;
    if (!active) return true;
    if (active == repair || active == upgrade) return false;
    const struct {
        const CGUIWnd* sheet;
        int bit;
    } sheets[] = {{leveling, kMaskLeveling},
                  {soldierTraining, kMaskSoldierTraining},
                  {scienceTraining, kMaskScienceTraining},
                  {technicalTraining, kMaskTechnicalTraining},
                  {heal, kMaskHeal},
                  {history, kMaskHistory}};
    // The active sheet is not null here, so a sheet member that is null cannot match. A sheet
    // outside the table falls through to true and lists everything.
    for (const auto& entry : sheets)
        if (active == entry.sheet) return (mask & entry.bit) != 0;
    return true;
}

void CPeopleWnd::FillBuildings(CGUIListBox* list, bool contextOnly)
{
    CBase* base = GBase();
    if (!list || !base) return;
    BeginListFill(list);
    for (int row = 0; row < CBase::kPlatsPerSide; ++row) {
        for (int column = 0; column < CBase::kPlatsPerSide; ++column) {
            if (IsCentre(row, column)) continue;
            CBasePlat& plat = base->GetPlat(unsigned(row), unsigned(column));
            for (unsigned offset = 0; offset < plat.Size(); ++offset) {
                const CBasePlatBuilding& building = plat.GetBuilding(offset);
                // The template test also guards the uses below, where its mask and name are read.
                if (building.GetMode() != CBasePlatBuilding::emBuilt || !building.GetTemplate()) continue;
                const int mask = building.GetTemplate()->displaymask;
                // The two lists use separate tests: the context list asks the active sheet and
                // ignores kMaskAll, and the full list looks at kMaskAll alone.
                if (contextOnly ? !ContextListsBuilding(mask) : (mask & kMaskAll) == 0) continue;
                CGUIControl* buildingRow = NextListRow(list, kBuildingRow);
                if (!buildingRow) continue;
                // BuildingOfRow must be able to reverse this, so a change to the formula has to be
                // made in both places.
                SetListRowValue(*buildingRow, (row * CBase::kPlatsPerSide + column) * kOffsets + int(offset));
                if (CGUIControl* name = GetControl(buildingRow, "LabelBuildingName"))
                    name->SetCaption(building.GetTemplate()->GetName(), false);
            }
        }
    }
    EndListFill(list, true);
    // The slot lists are filled in a second pass, after the building fill has ended. Each visible
    // row finds its building again through its stored value, and hidden rows are passed over.
    for (int i = 0; i < list->GetItemCount(); ++i) {
        CGUIControl* buildingRow = list->GetItem(i);
        const CBasePlatBuilding* building = buildingRow->IsHidden() ? nullptr : BuildingOfRow(buildingRow);
        if (building) FillBuildingPeople(GetListBox(buildingRow, "ListboxBuildingPeople"), *building);
    }
}

void CPeopleWnd::FillBuildingPeople(CGUIListBox* list, const CBasePlatBuilding& building)
{
    const CStratBarracks* barracks = GStratBarracks();
    if (!list || !barracks) return;
    BeginListFill(list);
    const unsigned slots = unsigned(building.GetHumanSlotCount());
    // Taken slots come first and free ones follow in the second loop, so a row's position is not
    // its slot number. With slots 0 and 2 taken and slot 1 free, the rows stand for 0, 2, 1.
    for (unsigned slot = 0; slot < slots; ++slot) {
        if (!building.IsSlotFull(slot)) continue;
        CGUIControl* row = NextListRow(list, "ControlBuildingPeople");
        const int id = int(building.GetSlotStratUnitId(slot));
        const CStratUnit* person = barracks->Get(id);
        const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
        const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
        if (!row || !character) continue;
        SetListRowValue(*row, id);
        row->SetModel0(FrameFile(SlotFrameName(person)).c_str());
        // The counterpart of Disable in the loop for free places, needed if the same row showed a
        // free place before.
        row->Enable();
        row->SetRootForGraphics(true);
        if (CGUIControl* portrait = GetControl(row, kSlotPortrait)) {
            // The portrait, not the row, is what gets dragged, and OnDropped reads the person's id
            // from the dragged control. The id therefore has to be on the portrait too.
            SetListRowValue(*portrait, id);
            portrait->SetModelScaleType(1);
            portrait->SetModel0(character->g_ifacehead2did.CStr());
            portrait->SetDragEnabled(true);
            portrait->SetLayer(kPortraitLayer);
        }
    }
    for (unsigned slot = 0; slot < slots; ++slot) {
        if (building.IsSlotFull(slot)) continue;
        CGUIControl* row = NextListRow(list, "ControlBuildingPeople");
        if (!row) continue;
        // A free place holds no person, and -1 cannot be taken for an id.
        SetListRowValue(*row, -1);
        row->SetModel0(FrameFile(SlotFrameName(nullptr)).c_str());
        // An empty place shows no one's face but the outline of a free place.
        if (CGUIControl* portrait = GetControl(row, kSlotPortrait)) portrait->SetModel0(kEmptyPlacePortrait);
        row->Disable(true);
    }
    EndListFill(list, true);
}

void CPeopleWnd::RefillBuildings()
{
    // The context list is refilled only while it is the chosen one; OnBuildingsRadio fills it anew
    // when the player switches to it.
    buildingsDirty = false;
    FillBuildings(listBuildingsAll, false);
    if (radioBuildings && radioBuildings->GetCheckedIndex() == kContextBuildings)
        FillBuildings(listBuildingsContext, true);
}

void CPeopleWnd::OnBuildingsRadio(CGUICmdTarget*)
{
    // Without the radio control the window falls back to the full list.
    const int checked = radioBuildings ? radioBuildings->GetCheckedIndex() : kAllBuildings;
    ShowControl(listBuildingsAll, checked == kAllBuildings);
    ShowControl(listBuildingsContext, checked == kContextBuildings);
    if (checked == kContextBuildings) FillBuildings(listBuildingsContext, true);
}

void CPeopleWnd::OnActionsTabChanged(CGUICmdTarget*)
{
    // What the context list holds depends on the active sheet, so a change of sheet makes it
    // stale.
    if (radioBuildings && radioBuildings->GetCheckedIndex() == kContextBuildings)
        FillBuildings(listBuildingsContext, true);
}

int CPeopleWnd::OnDrop(CGUICmdTarget*)
{
    // The window passes itself as the target, which leads to the last branch of OnDropped, where
    // the drag just ends.
    OnDropped(this);
    return 0;
}

// A drop that no rule takes ends the drag with the portrait back in its
// place: a portrait left to itself would float where it was released.
void CPeopleWnd::OnDropped(CGUICmdTarget* target)
{
    auto* dragged = dynamic_cast<CGUIControl*>(GetDraggedControl());
    auto* on = dynamic_cast<CGUIWnd*>(target);
    if (!dragged || !on) return;
    const int id = GetListRowValue(*dragged);
    CBase* base = GBase();
    const CStratBarracks* barracks = GStratBarracks();
    // The names of the dragged control and of the target decide which rule applies; the id alone
    // does not tell where a portrait came from.
    const bool fromSlot = IsControlNamed(dragged, kSlotPortrait);
    const bool fromList = IsControlNamed(dragged, kPersonPortrait);
    const bool onBuilding = IsControlNamed(on, kBuildingRow);
    CBasePlatBuilding* to = onBuilding ? BuildingOfRow(static_cast<CGUIControl*>(on)) : nullptr;
    if (fromSlot && onBuilding) {
        // The source row is looked up while the drag still runs, before EndControlDrag closes it.
        const CBasePlatBuilding* from = BuildingOfRow(EnclosingBuildingRow(GetDragSourceParent()));
        EndControlDrag(this);
        // The drag has already ended here, so a refused move changes nothing. Dropping a person on
        // the building they are already in counts as refused.
        if (!from || !to || from == to || !TakesPerson(to, id)) return;
        to->AddStratUnitToEmptySlot(unsigned(id));
        // The building lists and the people lists both show where a person is, so both are marked
        // for refill.
        buildingsDirty = listsDirty = true;
    } else if (fromSlot && on == tabSheetPeoples) {
        EndControlDrag(this);
        const CStratUnit* person = barracks ? barracks->Get(id) : nullptr;
        // A person already in the living quarters is left there, since the removal below names
        // only the person and no building.
        if (!person || !base || person->IsInLivingQuarters()) return;
        base->RemoveUnitFromBuildings(unsigned(id));
        buildingsDirty = listsDirty = true;
    } else if (fromList && onBuilding) {
        EndControlDrag(this);
        if (!TakesPerson(to, id)) return;
        to->AddStratUnitToEmptySlot(unsigned(id));
        buildingsDirty = listsDirty = true;
    } else if (on == this && (fromSlot || fromList)) {
        EndControlDrag(this);
    }
}
