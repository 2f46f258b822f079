#include "bench/stratgame/LateGame.h"

#include <iterator>
#include <string>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "lua_utils/assertion.h"

namespace {

constexpr int kRobotEvery = 10;
constexpr int kPieces = 3;
constexpr int kGuiWidth = 1280;
constexpr int kGuiHeight = 960;
// The content's human characters, joined in turn.
const char* const kCharacters[] = {"Rookie", "Scholar", "Corwin", "Dara", "Elm", "Tamsin", "Vale", "Rusk"};
const char* const kBuildings[] = {"Lab", "Workshop", "Ward", "Training-m", "Bay-s", "Bay-t", "Training-s"};

}  // namespace

CLateGame::CLateGame(int technologies, int buildingsPerPlat, int storeEntries)
{
    lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
    jrx::SetLocalizationPack(world.Window().GetLocalizationPack());
    world.Window().Resize(kGuiWidth, kGuiHeight, true);
    items = std::make_unique<CItemManager>();
    CreateSharedData(nullptr)->LoadAll();
    GrowTechnologies(technologies);
    const std::vector<const SubItemTemplate*> listed = CopyListedTemplates(storeEntries);
    entities = std::make_unique<CEntityManager>();
    barracks = std::make_unique<CBarracks>();
    game = std::make_unique<CStratGame>();
    game->NewGame();
    CStratBarracks& roster = game->GetStratBarracks();
    for (int joined = 0; roster.Size() < kPeople; ++joined)
        roster.AddNewCharacter(joined % kRobotEvery == 0 ? "Robot" : kCharacters[joined % std::size(kCharacters)]);
    BuildAndStaff(buildingsPerPlat);
    FillStore(listed, storeEntries);
}

CLateGame::~CLateGame()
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

// Copies of the first technology, without prerequisites, under new names
// and ids, each with a story entity of its name as the first one has; the
// link passes run again, since growing the tables moves their records.
void CLateGame::GrowTechnologies(int count)
{
    CSharedData* data = GSharedData();
    if (!data || data->technology.list.empty()) return;
    const SubTechnology first = data->technology.list.front();
    const SubEntity* firstEntity = GetEntityList()->Find(first.name.CStr());
    const int type = firstEntity ? firstEntity->typeIndex : 0;
    while (int(data->technology.list.size()) < count) {
        SubTechnology& copy = data->technology.list.emplace_back(first);
        copy.id = int(data->technology.list.size());
        copy.name = ("T_Late" + std::to_string(copy.id)).c_str();
        copy.isonstart = false;
        copy.ListOfPrerequisity.clear();
        SubEntity& entity = data->entity.list.emplace_back();
        entity.id = int(data->entity.list.size());
        entity.name = copy.name;
        entity.typeIndex = type;
    }
    data->RunLinkPasses();
}

// The templates a store lists, with copies under new names until there are
// twice `storeEntries` of them (some pieces join an entry of another
// template, as clips do).
std::vector<const SubItemTemplate*> CLateGame::CopyListedTemplates(int storeEntries)
{
    CSharedData* data = GSharedData();
    if (!data || storeEntries <= 0) return {};
    std::vector<SubItemTemplate>& list = data->itemTemplate.list;
    std::vector<size_t> listed;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].equipifacecategoryid >= 100 && list[i].equipifacecategoryid < 600) listed.push_back(i);
    if (listed.empty()) return {};
    const size_t wanted = 2 * size_t(storeEntries);
    list.reserve(list.size() + wanted);
    for (size_t copy = 0; listed.size() < wanted; ++copy) {
        SubItemTemplate twin = list[listed[copy % listed.size()]];
        twin.name = (std::string(twin.name.CStr()) + "Copy" + std::to_string(copy)).c_str();
        list.push_back(twin);
        list.back().id = int(list.size());
        listed.push_back(list.size() - 1);
    }
    data->RunLinkPasses();
    std::vector<const SubItemTemplate*> templates;
    for (const size_t i : listed) templates.push_back(&list[i]);
    return templates;
}

void CLateGame::FillStore(const std::vector<const SubItemTemplate*>& listed, int storeEntries)
{
    Store& store = game->GetStore();
    for (const SubItemTemplate* itemTemplate : listed) {
        if (store.Size() >= storeEntries) break;
        store.AddItemsOfTemplate(itemTemplate, kPieces);
    }
}

// The buildings on every platform that takes them, and every second
// person put to work where a building takes them.
void CLateGame::BuildAndStaff(int buildingsPerPlat)
{
    if (buildingsPerPlat <= 0) return;
    CBase& base = game->GetBase();
    int kind = 0;
    for (unsigned row = 0; row < CBase::kPlatsPerSide; ++row)
        for (unsigned column = 0; column < CBase::kPlatsPerSide; ++column) {
            CBasePlat& plat = base.GetPlat(row, column);
            for (int cell = 0; cell < buildingsPerPlat; ++cell)
                plat.Build(kBuildings[kind++ % std::size(kBuildings)], 0, cell);
        }
    game->GetResearchManager().Regroup();
    game->GetManufactureManager().Regroup();
    CStratBarracks& roster = game->GetStratBarracks();
    for (int id = 0; id < roster.Size(); id += 2)
        for (unsigned row = 0; row < CBase::kPlatsPerSide; ++row)
            for (unsigned column = 0; column < CBase::kPlatsPerSide; ++column) {
                CBasePlat& plat = base.GetPlat(row, column);
                for (unsigned offset = 0; offset < plat.Size(); ++offset) {
                    CBasePlatBuilding& building = plat.GetBuilding(offset);
                    if (building.GetMode() != CBasePlatBuilding::emBuilt || building.IsOf("Living") ||
                        building.GetFreeSlotCount() == 0 || !building.CanTakeUnit(id) ||
                        base.FindUnitBuilding(unsigned(id)))
                        continue;
                    building.AddStratUnitToEmptySlot(unsigned(id));
                }
            }
}

void CLateGame::Adopt(CGUIWnd* window)
{
    world.Window().GetGUI()->RegisterWindow(window);
    window->Hide();
}

void CLateGame::Forget(CGUIWnd* window)
{
    CStratWindowSwitch::Get().Reset();
    delete world.Window().GetGUI()->UnregisterWindow(window);
}

void CLateGame::Frame()
{
    world.Window().GetGUI()->UpdateWindows();
    world.Window().Update();
    glFinish();
}
