/*
 * Puts a real squads window on a new campaign and gives the tests short ways to found squads,
 * stock the store, find controls, drag between them and read the outcome. SetUp must have built
 * the game and entered the window before the other helpers are used, as they reach through the
 * game, the barracks or the window. Pictures are found by the row value they carry. Drags go
 * through the window's own notification and drop handlers, while members and armours are read from
 * the squads themselves, so a test can compare the window's pictures with the squads' state.
 */
#include "StratGameLib/tests/gui/SquadsWndFixture.h"

#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace squads_test {

CGUIWnd* CSquadsTestManager::GetWindowByKind(int kind, bool existingOnly)
{
    if (kind != mwsSquads) return CStratTestManager::GetWindowByKind(kind, existingOnly);
    // The window is created on the first request that allows it and the same one is returned
    // afterwards. Before that, a request with existingOnly set gets null.
    if (!squads && !existingOnly) {
        squads = new CSquadsWnd(kSquadsFile, GetDesktop());
        RegisterWindow(squads);
        HoldHidden(squads);
        squads->SetKeyMapping(&GetKeyMapping());
    }
    return squads;
}

void SquadsWndTest::SetUp()
{
    StratContent::SetUp();
    jrx::SetLocalizationPack(harness.GetDesktop().GetLocalizationPack());
    CStratWindowSwitch::Get().Reset();
    // The item manager has to exist before the game is built, and TearDown ends the game before it
    // releases the manager.
    items = std::make_unique<CItemManager>();
    BuildGame();
    game->NewGame();
    // The campaign founds its first squad; the tests found their own.
    Squads().Clear();
    // With the squads cleared no index is valid, so none is left active when the window is
    // created.
    Squads().SetActiveSquadIndex(-1, false);
    window = static_cast<CSquadsWnd*>(manager->GetWindowByKind(mwsSquads, false));
    window->Show();
    harness.StepFrames(1);
    Enter();
}

void SquadsWndTest::TearDown()
{
    // Tests read -1 as no slot chosen, so both values return to it before the next test.
    preselectedUnitId = -1;
    preselectedSlot = -1;
    jrx::SetLocalizationPack(nullptr);
    EndGame();
    items.reset();
    CStratWindowSwitch::Get().Reset();
    StratContent::TearDown();
}

CUnitSquad& SquadsWndTest::Found(const char* name)
{
    tvk::CMLString text(name);
    text.WidenPlain();
    return *Squads().CreateNewSquad(text);
}

void SquadsWndTest::Enter() { window->DismissAdvisor(); }

CGUIControl* SquadsWndTest::SquadRow(int squad) const { return window->listSquads->GetItem(squad); }

CGUIControl* SquadsWndTest::Slot(int squad, int slot) const
{
    // A slot is addressed by its child position in the container, so slot numbers follow child
    // order from 0.
    CGUIControl* containers = GetControl(SquadRow(squad), "ContainerSquadUnits");
    return dynamic_cast<CGUIControl*>(containers->GetChild(slot));
}

CGUIControl* SquadsWndTest::UnitSlot(int squad, int slot) const { return GetControl(Slot(squad, slot), "SlotUnit"); }

CGUIControl* SquadsWndTest::ArmourSlot(int squad, int slot) const
{
    return GetControl(Slot(squad, slot), "SlotArmour");
}

CGUIControl* SquadsWndTest::ListUnit(CGUIListBox* list, int unit) const
{
    for (int i = 0; i < list->GetItemCount(); ++i) {
        CGUIControl* picture = GetControl(list->GetItem(i), "ControlUnit");
        if (GetListRowValue(*picture) == unit) return picture;
    }
    return nullptr;
}

CGUIControl* SquadsWndTest::ListArmour(CGUIListBox* list, int entry) const
{
    for (int i = 0; i < list->GetItemCount(); ++i) {
        CGUIControl* picture = GetControl(list->GetItem(i), "ControlArmour");
        if (GetListRowValue(*picture) == entry) return picture;
    }
    return nullptr;
}

std::vector<int> SquadsWndTest::HumanSoldiers() const
{
    std::vector<int> ids;
    for (int i = 0; i < barracks->Size(); ++i) {
        const CVYXUnit* unit = barracks->Get(i);
        // The barracks index is the unit id and may have nothing behind it, hence the null test. A
        // negative result means that no person belongs to the unit.
        const CStratBarracks& people = game->GetStratBarracks();
        if (unit && unit->IsHuman() && unit->IsSoldier() && people.FindByVyxUnitId(i) >= 0) ids.push_back(i);
    }
    return ids;
}

int SquadsWndTest::UnitOf(const char* name) const
{
    for (int i = 0; i < barracks->Size(); ++i) {
        const CVYXUnit* unit = barracks->Get(i);
        if (unit && unit->GetCharacterTemplate() && unit->GetCharacterTemplate()->name == name) return i;
    }
    return -1;
}

int SquadsWndTest::TemplateOf(const char* name) const { return GetItemTemplateList()->FindIndex(name); }

int SquadsWndTest::Stock(const char* templateName, int count)
{
    Store& store = game->GetStore();
    int index = store.FindByTemplateName(templateName);
    if (index < 0) {
        // Adding one piece only brings the entry into being. The count is then overwritten, not
        // added to: stocking 3 vests and later 8 leaves 8, not 11.
        store.AddItemsByName(templateName, 1);
        index = store.FindByTemplateName(templateName);
    }
    store.GetStoreItem(index)->count = count;
    return index;
}

StoreItem& SquadsWndTest::Entry(int index) { return *game->GetStore().GetStoreItem(index); }

void SquadsWndTest::DragOnto(CGUIWnd* from, CGUIWnd* to)
{
    // The engine's drop: the control lifted into the window, then the
    // control under the release and each of its ancestors report it.
    window->SetDraggedControl(from, true);
    // The walk stops below the window itself. Dropping on the window therefore sends no
    // notification 25, and only OnDrop handles it, which is how the tests reach the background
    // case.
    for (CGUIHierarchyObject* node = to; node && node != window; node = node->GetParent()) {
        auto* control = dynamic_cast<CGUIWnd*>(node);
        if (control) window->OnNotify(control->GetName(), 25, control);
    }
    window->OnDrop(from);
}

std::string SquadsWndTest::TextOf(const CGUIWnd* control)
{
    if (!control) return "<none>";
    const tvk::CMLString& caption = control->GetCaption();
    // The plain text is used only when the caption has no wide text.
    if (!caption.GetWide().GetText()) return caption.GetPlain().CStr();
    tvk::CString narrow;
    caption.GetWideAsNarrow(narrow);
    return narrow.CStr();
}

std::vector<int> SquadsWndTest::MembersBySlot(const CUnitSquad& squad)
{
    std::vector<int> ids;
    // The result has one entry per slot even for an empty squad, so tests can compare whole
    // vectors: a alone in slot 2 gives -1, -1, a and then -1 to the end.
    for (int slot = 0; slot < CUnitSquad::kMaxMembers; ++slot) {
        const CUnitSquadUnit* member = squad.GetSquadUnitBySlot(slot);
        ids.push_back(member ? member->GetUnitId() : -1);
    }
    return ids;
}

std::vector<std::string> SquadsWndTest::ArmoursBySlot(const CUnitSquad& squad)
{
    std::vector<std::string> names;
    for (int slot = 0; slot < CUnitSquad::kMaxMembers; ++slot) {
        const CUnitSquadUnit* member = squad.GetSquadUnitBySlot(slot);
        // An empty slot and a member without an armour template both yield an empty name;
        // MembersBySlot tells them apart.
        const SubItemTemplate* armour = member ? member->GetArmourTemplate() : nullptr;
        names.push_back(armour ? armour->name.CStr() : "");
    }
    return names;
}

}  // namespace squads_test
