// The overview's territory list: a row per territory the player owns with
// its eight station columns, sorted by name or by one column, and the
// globe turned to a chosen row's territory.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "StratGameLib/Gui/OverviewWnd.h"
#include "StratGameLib/Gui/PanelPicture.h"
#include "StratGameLib/Gui/TerritoryPanel.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/globe/Geosphere.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "StratGameLib/vehicles/Vehicle.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {


// The station columns of a row, in the order they are filled, with the
// slot position each shows.
struct SColumn {
    int slot;
    // Names of the picture control and the percent label, which AddTerritoryRow looks up inside
    // each list row.
    const char* icon;
    const char* label;
};
// The slots stand in the same order as in kSortSlots, so sort option n orders the list by the n-th
// column here: option 2 gives tsMetal, the second entry. Change the two tables together.
constexpr SColumn kColumns[] = {
    {tsExcavations, "ControlExcavationIcon", "LabelExcavationProgress"},
    {tsMetal, "ControlMetalIcon", "LabelMetalProgress"},
    {tsFuel, "ControlFuelIcon", "LabelFuelProgress"},
    {tsChemical, "ControlChemicalsIcon", "LabelChemicalsProgress"},
    {tsCrystal, "ControlCrystalsIcon", "LabelCrystalsProgress"},
    {tsRare, "ControlRareMaterialsIcon", "LabelRareMaterialsProgress"},
    {tsMilitary, "ControlMilitaryIcon", "LabelMilitaryProgress"},
    {tsTerraform, "ControlTeraformIcon", "LabelTeraformProgress"},
};
// The slot position of sort options 1 to 8 (index option - 1).
constexpr int kSortSlots[] = {tsExcavations, tsMetal, tsFuel, tsChemical, tsCrystal, tsRare, tsMilitary, tsTerraform};

// Without a resource list no slot counts as available, which hides the station columns and the
// sort buttons that belong to them.
bool IsMaterialAvailable(int slotIndex)
{
    const CResourceList* resources = GResourceList();
    return resources && resources->IsAvailableForSlot(slotIndex);
}

const CTerritorySlot* ListedSlotAt(const CTerritory& territory, int position)
{
    // The sign is tested before the cast, because -1 as an unsigned number would be huge and only
    // by luck of the size fail the second test in the right way.
    return position >= 0 && unsigned(position) < territory.Size() ? territory.At(position) : nullptr;
}

// The name as UTF-16 code units (the plain text widened when the name has
// no wide part).
std::u16string NameUnits(const CTerritory& territory)
{
    // Widening alters the name object it is called on, so the work is done on a local one and the
    // const territory is left alone.
    tvk::CMLString name = territory.GetName();
    if (!name.GetWide().GetText()) name.WidenPlain();
    // The pointer is fetched again after the widening, since the earlier one was null in that
    // case.
    const char16_t* units = name.GetWide().GetText();
    // A name without any text gives an empty string, which sorts before every other name.
    return units ? std::u16string(units, name.GetWide().GetLength()) : std::u16string();
}

// The control must not be null: FillSlotColumn checks both of its controls first, and the sort
// buttons come from indices below the child count.
void ShowTerritoryRow(CGUIWnd* control, bool shown)
{
    if (shown)
        control->Show();
    else
        control->Hide();
}

// Greater state first, then the major source before the minor one, then
// the further advanced work.
bool ColumnGoesFirst(const COverviewWnd::SColumnInfo& a, const COverviewWnd::SColumnInfo& b)
{
    // Each key decides only when the ones before it are equal: with the same state and rank,
    // progress 0.75 goes before 0.5. Two equal columns give false both ways round, as std::sort
    // requires.
    if (a.state != b.state) return a.state > b.state;
    if (a.sourceRank != b.sourceRank) return a.sourceRank > b.sourceRank;
    return a.progress > b.progress;
}

void FillSlotColumn(CGUIControl* icon, CGUIControl* label, const CTerritory& territory, int slotIndex)
{
    if (!icon || !label) return;
    const COverviewWnd::SColumnInfo info = COverviewWnd::GetSlotColumnInfo(territory, slotIndex);
    char percent[16];
    // The cast cuts the fraction off instead of rounding, so progress 0.456 reads 45% and 100%
    // appears only when the work is complete.
    std::snprintf(percent, sizeof percent, "%d%%", int(info.progress * 100.0f));
    label->SetCaptionText(percent);
    // The percentage is shown only while work is under way. In other states progress keeps its
    // default of 1, and the label would read 100% even for a slot with nothing built.
    ShowTerritoryRow(label, info.shown && (info.state == tsbsBuilding || info.state == tsbsUpgrading));
    ShowTerritoryRow(icon, info.shown);
    // Returning here also protects the dereference below: a shown column has a slot, while a
    // hidden one may have none.
    if (!info.shown) return;
    // The slot and station pictures are textures, shown as sprites as on
    // the globe's territory panel; a model file name would show nothing.
    if (const char* picture = GetStationPicture(*ListedSlotAt(territory, slotIndex))) ShowPanelPicture(icon, picture);
}

}  // namespace

int COverviewWnd::SortOptionToSlotIndex(int option)
{
    // The range test keeps the index inside the table: option 8 reads entry 7, while 0 or 9 gives
    // tsExcavations without touching it.
    return option >= 1 && option <= 8 ? kSortSlots[option - 1] : tsExcavations;
}

// Gathers in one record both what a row displays and what the sort compares, so FillSlotColumn and
// the sorting agree on a column's state.
COverviewWnd::SColumnInfo COverviewWnd::GetSlotColumnInfo(const CTerritory& territory, int slotIndex)
{
    SColumnInfo info;
    const CTerritorySlot* slot = ListedSlotAt(territory, slotIndex);
    info.shown = slot && IsMaterialAvailable(slotIndex);
    // A hidden column keeps the defaults of state 0 and rank 0, so its territory sorts behind
    // those with a higher state or a source.
    if (!info.shown) return info;
    info.sourceRank = slot->GetSourceRank();
    const CTSBuildable* buildable = slot->AsBuildable();
    // A slot that is not buildable is treated as state 0 but stays visible.
    info.state = buildable ? buildable->GetState() : 0;
    // Only building and upgrading have a working vehicle to ask; for the rest progress stays 1,
    // which makes them equal on the last sort key.
    if (info.state != tsbsBuilding && info.state != tsbsUpgrading) return info;
    const CVehicleList* vehicles = GVehicleList();
    // Find is called through a non-const pointer although nothing is changed here. When no vehicle
    // is found, progress stays at 1 and the label reads 100%.
    const CVehicle* vehicle =
        vehicles ? const_cast<CVehicleList*>(vehicles)->Find(buildable->GetWorkingVehicle()) : nullptr;
    // A vehicle without a work step answers more than the whole: the work is done.
    if (vehicle) info.progress = std::min(vehicle->GetProgress(), 1.0f);
    return info;
}

bool COverviewWnd::CompareTerritories(const CTerritory& a, const CTerritory& b, int option)
{
    // UpdateTerritories applies this same rule to keys it has prepared, so a change to the order
    // must be made in both places.
    if (option == 0) return NameUnits(a) < NameUnits(b);
    const int slot = SortOptionToSlotIndex(option);
    return ColumnGoesFirst(GetSlotColumnInfo(a, slot), GetSlotColumnInfo(b, slot));
}

void COverviewWnd::UpdateTerritories()
{
    if (!territoriesPanel) return;
    // A button's child index is its sort option. The loop starts at 1, so button 0, sorting by
    // name, is left as it is, and the others are shown only when their material is available.
    if (CGUIRadioButton* sort = GetRadioButton(territoriesPanel, "RadioButtonTerritoriesSort"))
        for (int i = 1; i < sort->GetChildCount(); ++i)
            ShowTerritoryRow(static_cast<CGUIWnd*>(sort->GetChild(i)), IsMaterialAvailable(SortOptionToSlotIndex(i)));
    CGUIListBox* list = GetListBox(territoriesPanel, "ListboxTerritories");
    const CTerritoryList* territories = GTerritoryList();
    if (!list) return;
    // The sort keys are made once per territory, not once per comparison.
    struct SRow {
        const CTerritory* territory;
        std::u16string name;
        SColumnInfo column;
    };
    // The rows point into the territory list and live only for this call; the list box keeps
    // indices, not these pointers.
    std::vector<SRow> rows;
    const int option = territorySortOption;
    const int slot = SortOptionToSlotIndex(option);
    for (unsigned i = 0; territories && i < territories->Size(); ++i) {
        const CTerritory& territory = territories->At(i);
        if (territory.GetOwner() != gsHuman) continue;
        // Only the key the current option needs is computed: the name for option 0, the station
        // column for the others. The unused one stays empty.
        rows.push_back({&territory, option == 0 ? NameUnits(territory) : std::u16string(),
                        option == 0 ? SColumnInfo() : GetSlotColumnInfo(territory, slot)});
    }
    // std::sort is not stable, so territories with equal keys, such as two with the same state,
    // rank and progress, may come out in either order.
    std::sort(rows.begin(), rows.end(), [option](const SRow& a, const SRow& b) {
        return option == 0 ? a.name < b.name : ColumnGoesFirst(a.column, b.column);
    });
    list->Clear();
    // Rows are added in sorted order without a layout each; a single UpdateLayout follows when the
    // list is complete.
    for (const SRow& row : rows) AddTerritoryRow(*list, *row.territory);
    list->UpdateLayout(false, false);
}

void COverviewWnd::AddTerritoryRow(CGUIListBox& list, const CTerritory& territory)
{
    CGUIControl* row = list.AddItem("ItemTerritory", false);
    if (!row) return;
    // The value stored is the territory's own offset, not the row number, so SelectedTerritory
    // finds the right one under any sort order.
    SetListRowValue(*row, int(territory.GetOffs()));
    if (CGUIControl* name = GetControl(row, "ControlTerritoryName")) name->SetCaption(territory.GetName(), false);
    for (const SColumn& column : kColumns)
        FillSlotColumn(GetControl(row, column.icon), GetControl(row, column.label), territory, column.slot);
}

void COverviewWnd::OnSortChanged(CGUICmdTarget* radio)
{
    auto* group = dynamic_cast<CGUIRadioButton*>(radio);
    // A sender that is not a radio button gives -1, which the range test refuses, so the current
    // option and list stay untouched.
    const int option = group ? group->GetCheckedIndex() : -1;
    if (option < 0 || option > kLastSortOption) return;
    // Stored before the rebuild, because UpdateTerritories reads the option from this static
    // field.
    territorySortOption = option;
    UpdateTerritories();
}

CTerritory* COverviewWnd::SelectedTerritory() const
{
    CGUIListBox* list = GetListBox(territoriesPanel, "ListboxTerritories");
    CGUIControl* row = list ? list->GetSelectedItem() : nullptr;
    CTerritoryList* territories = GTerritoryList();
    if (!row || !territories) return nullptr;
    const int index = GetListRowValue(*row);
    // The index is checked against the territory list as it is now, since the row keeps only a
    // number and not a pointer.
    return index >= 0 && unsigned(index) < territories->Size() ? &territories->At(unsigned(index)) : nullptr;
}

void COverviewWnd::OnTerritorySelected(CGUICmdTarget*)
{
    CTerritory* territory = SelectedTerritory();
    const CTerritorySlot* main = territory ? ListedSlotAt(*territory, tsMain) : nullptr;
    CStratGame* game = GStratGame();
    CGeoSelection* selection = GGeoSelection();
    // Everything is looked up before anything changes, so a territory without a main slot neither
    // turns the globe nor clears the current selection.
    if (!main || !game || !selection) return;
    game->GetGeosphere().GetController().Rotate(main->GetPosition(), GetGuiTime());
    // The old selection is dropped first, then the territory is selected through a fresh record
    // holding its kind and offset.
    selection->Deselect();
    CGeoSelection::SSelection record;
    record.kind = CGeoSelection::kTerritory;
    record.territoryOffs = int(territory->GetOffs());
    selection->Select(record);
}

void COverviewWnd::OnTerritoryDoubleClicked(CGUICmdTarget*)
{
    CTerritory* territory = SelectedTerritory();
    // Only the window changes here; turning the globe and selecting the territory belong to
    // OnTerritorySelected. The test for a main slot is the same in both.
    if (territory && ListedSlotAt(*territory, tsMain)) SwitchToWindow(mwsGlobe);
}
