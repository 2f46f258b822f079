#include "VyxLib/tests/windows/EquipmentTestWnd.h"

#include "jrxkit/gui/manager/WndManager.h"

namespace wndtest {

CTestEquipmentWnd::CTestEquipmentWnd(DesktopWnd* desktop, const char* fileName) : CBasicEquipmentWnd(desktop)
{
    Load(fileName);
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
    Show();
}

int CTestEquipmentWnd::GetStoreCount(int itemId)
{
    const auto found = store.find(itemId);
    return found == store.end() ? 0 : found->second;
}

bool CTestEquipmentWnd::ReturnToStore(int itemId, int count)
{
    if (count <= 0) return false;
    store[itemId] += count;
    return true;
}

}  // namespace wndtest
