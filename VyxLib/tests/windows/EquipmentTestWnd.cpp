/*
 * Keeps item counts in `store` and loose item ids in `ground`, and answers the base window's
 * requests to take and put back items from these two containers. A take from the store lowers a
 * count and clones the representative, while a take from the ground removes the id and passes on
 * that same item. ReturnToStore works the other way and may release the incoming id once its count
 * is merged into an existing entry. The destructor releases whatever both containers still list,
 * as gathered by HeldIds.
 */
#include "VyxLib/tests/windows/EquipmentTestWnd.h"

#include <algorithm>

#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace wndtest {

CTestEquipmentWnd::CTestEquipmentWnd(DesktopWnd* desktop, const char* fileName) : CBasicEquipmentWnd(desktop)
{
    Load(fileName);
    vehiclePanel1 = dynamic_cast<CGUIControl*>(FindControl(this, "ContainerVyxEquip"));
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
    Show();
}

CTestEquipmentWnd::~CTestEquipmentWnd()
{
    CItemManager* items = GetItemManager();
    if (!items) return;
    for (const int id : HeldIds())
        if (items->GetItem(id)) items->ReleaseItem(id);
}

std::vector<int> CTestEquipmentWnd::HeldIds() const
{
    std::vector<int> ids = ground;
    for (const auto& [id, count] : store) ids.push_back(id);
    return ids;
}

int CTestEquipmentWnd::GetStoreCount(int itemId)
{
    const auto found = store.find(itemId);
    return found == store.end() ? 0 : found->second;
}

CItem* CTestEquipmentWnd::TakeFromStore(int itemId, int count)
{
    CItemManager* items = GetItemManager();
    const auto found = store.find(itemId);
    if (!items || found == store.end() || found->second < count) return nullptr;
    // An entry that reaches 0 stays in the map, so its representative is still held and a later
    // return of that kind finds it.
    found->second -= count;
    return items->CloneItem(itemId);
}

bool CTestEquipmentWnd::ReturnToStore(int itemId, int count)
{
    CItemManager* items = GetItemManager();
    const CItem* item = items ? items->GetItem(itemId) : nullptr;
    if (!item || count <= 0) return false;
    if (const auto own = store.find(itemId); own != store.end()) {
        own->second += count;
        items->ReleaseItem(itemId);
        return true;
    }
    for (auto& [id, stock] : store) {
        const CItem* representative = items->GetItem(id);
        // Kinds are compared by template: with 5 of id 10 stored, returning 2 of id 12 with the
        // same template makes id 10 count 7 and releases 12.
        if (id == itemId || !representative || representative->GetTemplate() != item->GetTemplate()) continue;
        stock += count;
        items->ReleaseItem(itemId);
        return true;
    }
    store[itemId] += count;
    return true;
}

bool CTestEquipmentWnd::MoveItem(int itemId, CGUIControl* cell, int sourceKind, int* displacedOut)
{
    if (failMoves && failMoves()) return false;
    return CBasicEquipmentWnd::MoveItem(itemId, cell, sourceKind, displacedOut);
}

CItem* CTestEquipmentWnd::TakeFromGround(int itemId)
{
    const auto found = std::find(ground.begin(), ground.end(), itemId);
    if (found == ground.end()) return nullptr;
    // Only the first match goes, so an id listed twice stays on the ground once.
    ground.erase(found);
    const CItemManager* items = GetItemManager();
    return items ? items->GetItem(itemId) : nullptr;
}

bool CTestEquipmentWnd::DropToGround(int itemId)
{
    ground.push_back(itemId);
    return true;
}

}  // namespace wndtest
