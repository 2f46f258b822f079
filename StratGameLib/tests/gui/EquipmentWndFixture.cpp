/*
 * Builds a small campaign around a live equipment window and gives the tests short ways to change
 * and read it. The test manager creates the window on demand, and SetUp fills barracks, squads and
 * store before it first asks for that window. The helpers then work on the same game, item manager
 * and window, so a change made through one shows up in the others. TearDown detaches the window
 * from its squad before the game and then the items go.
 */
#include "StratGameLib/tests/gui/EquipmentWndFixture.h"

#include "StratGameLib/missions/MissionList.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace equipment_test {

// The window is built at the first request that allows creation, and later requests get the same
// one. With existingOnly set, the result stays null until then.
CGUIWnd* CEquipmentTestManager::GetWindowByKind(int kind, bool existingOnly)
{
    if (kind != mwsEquipment) return CStratTestManager::GetWindowByKind(kind, existingOnly);
    if (!equipment && !existingOnly) {
        equipment = new CEquipmentWnd(kEquipmentFile, GetDesktop());
        RegisterWindow(equipment);
        HoldHidden(equipment);
        equipment->SetKeyMapping(&GetKeyMapping());
    }
    return equipment;
}

// The item manager must exist before the game is built, and the squads and stock before the window
// is shown.
void EquipmentWndTest::SetUp()
{
    StratContent::SetUp();
    jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
    CStratWindowSwitch::Get().Reset();
    // The unit's 3D view builds the unit's model, as the running program does.
    CBasicAnimSystem::Create(false);
    items = std::make_unique<CItemManager>();
    BuildGame();
    game->NewGame();
    const CStratBarracks& people = game->GetStratBarracks();
    // The index i is the unit's id in the barracks, and soldiers keeps these ids for AddUnit.
    for (int i = 0; i < barracks->Size(); ++i) {
        const CVYXUnit* unit = barracks->Get(i);
        if (unit && unit->IsHuman() && unit->IsSoldier() && people.FindByVyxUnitId(i) >= 0) soldiers.push_back(i);
    }
    // Three are needed because soldiers[0] to soldiers[2] are used below.
    ASSERT_GE(soldiers.size(), 3u);
    Squads().Clear();
    for (const char* name : {"One", "Two"}) {
        tvk::CMLString text(name);
        text.WidenPlain();
        Squads().CreateNewSquad(text);
    }
    Squad(0).AddUnit(soldiers[0], 0);
    // Slot 3 leaves a gap after slot 0, so a member's position in the squad and its slot number
    // differ.
    Squad(0).AddUnit(soldiers[1], 3);
    Squad(1).AddUnit(soldiers[2], 0);
    Squads().SetActiveSquadIndex(0, true);
    Stock().AddItemsByName("Rifle", 4);
    Stock().AddItemsByName("RifleMagazine", 6);
    Stock().AddItemsByName("Pistol", 2);
    window = static_cast<CEquipmentWnd*>(manager->GetWindowByKind(mwsEquipment, false));
    window->Show();
    harness.StepFrames(1);
    Enter();
}

void EquipmentWndTest::TearDown()
{
    window->SetCurrentSquad(-1);
    preselectedUnitId = -1;
    preselectedSlot = -1;
    jrx::SetLocalizationPack(nullptr);
    EndGame();
    items.reset();
    CBasicAnimSystem::Destroy();
    CStratWindowSwitch::Get().Reset();
    StratContent::TearDown();
}

// Both values must be set before the DismissAdvisor call; -1 asks for no particular squad or slot.
void EquipmentWndTest::Enter(int squad, int slot)
{
    preselectedUnitId = squad;
    preselectedSlot = slot;
    window->DismissAdvisor();
}

void EquipmentWndTest::SendCraftAway() { game->GetVehicleList().soldier.SetVisibility(true); }

// Each call appends a further mission and makes it active: with two in the list, the new one gets
// index 2.
void EquipmentWndTest::ReturnFromBattle()
{
    CMissionList& missions = game->GetMissionList();
    missions.PushBackQuiet(CMission());
    missions.SetActiveIndex(missions.Size() - 1);
    missions.battleResultPending = true;
}

// Sums counts over entries, so two entries of 3 and 1 give 4.
int EquipmentWndTest::Stored(const char* templateName) const
{
    const Store& store = game->GetStore();
    int pieces = 0;
    for (int i = 0; i < store.Size(); ++i) {
        const StoreItem& entry = *store.GetStoreItem(i);
        const CItem* item = store.GetItem(i);
        if (!entry.isWaste && item && item->GetTemplate() && item->GetTemplate()->name == templateName)
            pieces += entry.count;
    }
    return pieces;
}

// The caller owes one ReleaseItem for the returned id.
int EquipmentWndTest::NewItem(const char* templateName)
{
    const CItemTemplateList* templates = GetItemTemplateList();
    CItem* item = items->CreateItem(templates->GetItem(templates->FindIndex(templateName)));
    return item ? item->id : -1;
}

// Tries the slots in order and takes the first that accepts the item. CanPlaceItem fills in the
// column and row that PlaceItem then uses.
int EquipmentWndTest::Give(int squad, int member, const char* templateName)
{
    Inventory* inventory =
        member < 0 ? &Squad(squad).GetTransport().inventory : Squad(squad).GetSquadUnit(member)->GetInventory();
    const int id = NewItem(templateName);
    for (int i = 0; inventory && i < inventory->GetSlotCount(); ++i) {
        InventorySlot* slot = inventory->GetSlot(i);
        int column = 0, row = 0, displaced = -1;
        if (!inventory->CanPlaceItem(id, column, row, slot, true, true)) continue;
        inventory->PlaceItem(id, column, row, slot, displaced);
        items->ReleaseItem(id);  // the cell holds the item now
        return id;
    }
    // No slot took the item, or there is no inventory, so the use from NewItem is given up here.
    items->ReleaseItem(id);
    return -1;
}

// Hidden rows are skipped, so an index in the result can differ from the list's row index. A null
// list gives an empty result.
std::vector<int> EquipmentWndTest::RowItems(CGUIListBox* list)
{
    std::vector<int> ids;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (!list->GetItem(i)->IsHidden()) ids.push_back(GetListRowValue(*list->GetItem(i)));
    return ids;
}

// Wide text wins over plain text when the caption has it, and is narrowed for comparison.
std::string EquipmentWndTest::TextOf(const CGUIWnd* control)
{
    if (!control) return "<none>";
    const tvk::CMLString& caption = control->GetCaption();
    if (!caption.GetWide().GetText()) return caption.GetPlain().CStr();
    tvk::CString narrow;
    caption.GetWideAsNarrow(narrow);
    return narrow.CStr();
}

// The shortcut is stored as text, so the row has to be parsed again. A row out of range, negative
// included, makes at() throw.
void EquipmentWndTest::BindKey(int row, const char* shortcut)
{
    CKeyMappingTable& keys = manager->GetKeyMapping();
    keys.rows.at(size_t(row)).shortcut = shortcut;
    keys.ParseRow(row);
}

}  // namespace equipment_test
