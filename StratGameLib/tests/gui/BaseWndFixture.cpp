/*
 * Stands a new campaign up with a real base management window on the window harness, and gives the
 * tests the steps they repeat on it. SetUp brings up the content, the item store and the game,
 * then asks the manager for the window and enters it; TearDown ends the game before it lets the
 * store go. The helpers put up or clear buildings in the base's own data, read back what the slot
 * panels show, and replay a drop through the window's handlers.
 */
#include "StratGameLib/tests/gui/BaseWndFixture.h"

#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace base_test {

CGUIWnd* CBaseTestManager::GetWindowByKind(int kind, bool existingOnly)
{
    if (kind != mwsBase) return CStratTestManager::GetWindowByKind(kind, existingOnly);
    // The window is made on the first request that allows it and the same pointer is returned from
    // then on; with existingOnly set and nothing made yet the answer is null.
    if (!base && !existingOnly) {
        base = new CBaseManagementWnd(kBaseFile, GetDesktop());
        RegisterWindow(base);
        HoldHidden(base);
        base->SetKeyMapping(&GetKeyMapping());
    }
    return base;
}

void BaseWndTest::SetUp()
{
    StratContent::SetUp();
    // The texts the window formats come from the pack the main window registers.
    jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
    CStratWindowSwitch::Get().Reset();
    items = std::make_unique<CItemManager>();
    BuildGame();
    game->NewGame();
    // The cast holds because the manager answers mwsBase with nothing but a CBaseManagementWnd.
    // The request comes after NewGame, so the window is built with the campaign already in place.
    window = static_cast<CBaseManagementWnd*>(manager->GetWindowByKind(mwsBase, false));
    window->Show();
    harness.StepFrames(1);
    Enter();
}

void BaseWndTest::TearDown()
{
    jrx::SetLocalizationPack(nullptr);
    EndGame();
    items.reset();
    CStratWindowSwitch::Get().Reset();
    StratContent::TearDown();
}

void BaseWndTest::Enter() { window->DismissAdvisor(); }

CBasePlatBuilding* BaseWndTest::Build(const char* id, int x, int y, int cellX, int cellY, bool built)
{
    const CBuildingTemplate* t = FindBuildingTemplate(id);
    CBasePlat& plat = Base().GetPlat(unsigned(x), unsigned(y));
    if (!t || !plat.CanBuild(*t, cellX, cellY)) return nullptr;
    plat.Build(*t, cellX, cellY, built);
    // Relies on the platform adding a new building at the end of its list.
    return &plat.GetBuilding(plat.Size() - 1);
}

CGUIControl* BaseWndTest::PanelOf(const CBasePlatBuilding* building)
{
    for (CGUIControl* panel : window->GetSlotPanels())
        if (!panel->IsHidden() && CBaseManagementWnd::PanelBuilding(panel) == building) return panel;
    return nullptr;
}

std::vector<int> BaseWndTest::FaceIds(const CGUIControl* panel)
{
    std::vector<int> ids;
    // A null panel gives an empty list. Hidden frames are left out, so an id's index counts the
    // shown frames only.
    for (int i = 0; panel && i < panel->GetChildCount(); ++i) {
        const auto* frame = dynamic_cast<const CGUIWnd*>(panel->GetChild(i));
        if (!frame || frame->IsHidden()) continue;
        const auto* face = frame->GetChildCount() ? dynamic_cast<const CGUIControl*>(frame->GetChild(0)) : nullptr;
        ids.push_back(face && !face->IsHidden() ? GetListRowValue(*face) : -1);
    }
    return ids;
}

void BaseWndTest::DragOnto(CGUIWnd* from, CGUIWnd* to)
{
    window->SetDraggedControl(from, true);
    // The walk stops short of the window itself, which gets its OnDrop after every control on the
    // way up has been told.
    for (CGUIHierarchyObject* node = to; node && node != window; node = node->GetParent()) {
        auto* control = dynamic_cast<CGUIWnd*>(node);
        if (control) window->OnNotify(control->GetName(), 25, control);
    }
    window->OnDrop(from);
}

std::string BaseWndTest::TextOf(const CGUIWnd* control) { return wndtest::ShownText(control); }

void BaseWndTest::SceneCaughtUp()
{
    for (int x = 0; x < CBase::kPlatsPerSide; ++x)
        for (int y = 0; y < CBase::kPlatsPerSide; ++y) Base().GetPlat(unsigned(x), unsigned(y)).changed = 0;
}

void BaseWndTest::KeepOneLivingQuarters()
{
    CBasePlatBuilding* first = Base().FindBuilding("Living");
    for (int x = 0; x < CBase::kPlatsPerSide; ++x)
        for (int y = 0; y < CBase::kPlatsPerSide; ++y) {
            CBasePlat& plat = Base().GetPlat(unsigned(x), unsigned(y));
            for (unsigned offset = 0; offset < plat.Size(); ++offset) {
                CBasePlatBuilding& building = plat.GetBuilding(offset);
                if (&building != first && building.IsOf("Living") && building.GetMode() == CBasePlatBuilding::emBuilt)
                    plat.Erase(offset);
            }
        }
}

void BaseWndTest::EmptyWorkBuildings()
{
    for (int x = 0; x < CBase::kPlatsPerSide; ++x)
        for (int y = 0; y < CBase::kPlatsPerSide; ++y) {
            CBasePlat& plat = Base().GetPlat(unsigned(x), unsigned(y));
            for (unsigned i = 0; i < plat.Size(); ++i) {
                CBasePlatBuilding& building = plat.GetBuilding(i);
                if (building.IsOf("Living")) continue;
                // The slots are overwritten, not removed, so the building keeps its slot count;
                // the roster is not touched.
                for (unsigned k = 0; k < building.people.size(); ++k) building.people[k] = CBasePlatBuilding::kFreeSlot;
            }
        }
}

}  // namespace base_test
