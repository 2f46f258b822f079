/*
 * Prepares a game whose store is filled from real and copied item templates, for windows that list
 * it. The template table is extended before the managers, the game and the items are made, and
 * from then on must not grow, because items point into it. Teardown runs the other way, with the
 * game gone before the shared data.
 */
#include "bench/stratgame/LateStore.h"

#include <string>
#include <vector>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "lua_utils/assertion.h"

namespace {

constexpr int kPieces = 3;
constexpr int kGuiWidth = 1280;
constexpr int kGuiHeight = 960;

// The templates a store lists, with copies under new names until there are
// twice kEntries of them (some pieces join an entry of another template, as
// clips do). Before any item exists: items keep their template's address.
std::vector<const SubItemTemplate*> CopyListedTemplates(CSharedData& data)
{
    std::vector<SubItemTemplate>& list = data.itemTemplate.list;
    // Indices and not pointers, because the list may move when it is reserved below.
    std::vector<size_t> listed;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].equipifacecategoryid >= 100 && list[i].equipifacecategoryid < 600) listed.push_back(i);
    // With nothing to copy, the remainder in the loop below would divide by zero.
    if (listed.empty()) return {};
    list.reserve(list.size() + 2 * SLateStore::kEntries);
    // The listed indices grow with each copy, so the source moves on through the copies too: with
    // 200 listed at first, copy 200 is made from copy 0 and its name ends in "Copy0Copy200".
    for (size_t copy = 0; listed.size() < size_t(2 * SLateStore::kEntries); ++copy) {
        SubItemTemplate twin = list[listed[copy % listed.size()]];
        twin.name = (std::string(twin.name.CStr()) + "Copy" + std::to_string(copy)).c_str();
        // The id of a copy is the index it is about to take in the list.
        twin.id = int(list.size());
        list.push_back(twin);
        listed.push_back(list.size() - 1);
    }
    // Addresses are taken only now that the list has stopped growing.
    std::vector<const SubItemTemplate*> templates;
    for (const size_t i : listed) templates.push_back(&list[i]);
    return templates;
}

}  // namespace

SLateStore::SLateStore()
{
    lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
    jrx::SetLocalizationPack(world.Window().GetLocalizationPack());
    world.Window().Resize(kGuiWidth, kGuiHeight, true);
    items = std::make_unique<CItemManager>();
    CSharedData* data = CreateSharedData(nullptr);
    data->LoadAll();
    const std::vector<const SubItemTemplate*> listed = CopyListedTemplates(*data);
    entities = std::make_unique<CEntityManager>();
    barracks = std::make_unique<CBarracks>();
    game = std::make_unique<CStratGame>();
    game->NewGame();
    Store& store = game->GetStore();
    for (const SubItemTemplate* itemTemplate : listed) {
        // Counts entries, not pieces, and checks before each addition; if the templates run out
        // first, the store stays below kEntries.
        if (store.Size() >= kEntries) break;
        store.AddItemsOfTemplate(itemTemplate, kPieces);
    }
}

SLateStore::~SLateStore()
{
    CStratWindowSwitch::Get().Reset();
    game.reset();
    barracks.reset();
    entities.reset();
    DestroySharedData();
    items.reset();
    jrx::SetLocalizationPack(nullptr);
    lua_utils::set_assertion_dialog_hook(nullptr);
}

void SLateStore::Register(CGUIWnd* window)
{
    world.Window().GetGUI()->RegisterWindow(window);
    window->Hide();
}

// The switch forgets the window as the current one before it goes.
void SLateStore::DeleteWindow(CGUIWnd* window)
{
    // Done before the delete, so that the switch is not left holding a deleted window.
    CStratWindowSwitch::Get().Reset();
    delete world.Window().GetGUI()->UnregisterWindow(window);
}

SLateStore& LateStore()
{
    // Built on the first call and kept until the program exits, so every caller shares one store
    // and sees what earlier ones changed in it.
    static SLateStore late;
    return late;
}
