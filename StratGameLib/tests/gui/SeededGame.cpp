#include "StratGameLib/tests/gui/SeededGame.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/geography/TerritorySlot.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/people/StratBarracks.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/vehicles/VehicleSoldier.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/squads/UnitSquad.h"
#include "VyxLib/units/VYXUnit.h"

namespace strat_test {

namespace {

constexpr int kRobotEvery = 10;
constexpr int kSquads = 2;
constexpr int kSquadSoldiers = 3;
constexpr int kMeetingSpacing = 1000;
constexpr const char* kAlienRace = "Veskaran";
// The content's human characters of every career, joined in turn.
const char* const kCharacters[] = {"Rookie", "Rusk", "Scholar", "Corwin", "Joren", "Dara", "Elm", "Lorn", "Vale"};
// The work kinds of building, raised in turn.
const char* const kBuildings[] = {"Lab", "Workshop", "Ward", "Training-m", "Bay-s", "Bay-t", "Training-s"};
constexpr const char* kLiving = "Living";

// The templates a store lists (a category of the five main ones).
bool IsListed(const SubItemTemplate& itemTemplate)
{
    return itemTemplate.equipifacecategoryid >= 100 && itemTemplate.equipifacecategoryid < 600;
}

// A mission of the first objective kind and place purpose on `territory`
// (-1: none).
CMission MissionOn(int territory)
{
    CMission mission;
    mission.type = 1;
    mission.SetTerritoryOffs(territory);
    mission.SetPlacePurposeTypeIndex(0);
    return mission;
}

bool IsMainBase(CStratGame& game, const CTerritory& territory)
{
    CFractions* fractions = game.GetFractions();
    if (!fractions || territory.GetOwner() == gsNobody) return false;
    const CFraction& holder = fractions->GetFraction(territory.GetOwner());
    return holder.IsMainBaseConcept() && holder.GetMainBaseTerritoryOffs() == int(territory.GetOffs());
}

}  // namespace

SSeedSizes SeededSizes() { return {}; }

SSeedSizes LateSizes()
{
    SSeedSizes sizes;
    sizes.people = kLatePeople;
    sizes.technologies = 150;
    sizes.territories = 100;
    sizes.ownedTerritories = 90;
    sizes.storeEntries = kLateStoreEntries;
    sizes.meetings = 50;
    sizes.buildingsPerPlat = 4;
    sizes.buildingPlats = int(CBase::kPlatsPerSide * CBase::kPlatsPerSide);
    sizes.staffEvery = 2;
    return sizes;
}

void CGameSeed::GrowDatabase(CSharedData& data)
{
    GrowTechnologies(data);
    GrowTerritories(data);
    AddAlien(data);
    CopyListedTemplates(data);
}

void CGameSeed::Seed(CStratGame& game)
{
    Enlist(game);
    BuildAndStaff(game);
    OwnTerritories(game);
    FoundSquads(game);
    FillStore(game);
    AddMissions(game);
    OpenOffer(game);
    PlayMeetings(game);
    // The news of the people who joined were read long ago.
    game.GetMsgList().Clear();
}

// Copies of the first technology, without prerequisites, each with a story
// entity of its name as the first one has.
void CGameSeed::GrowTechnologies(CSharedData& data) const
{
    if (data.technology.list.empty()) return;
    const SubTechnology first = data.technology.list.front();
    const SubEntity* firstEntity = data.entity.Find(first.name.CStr());
    const int type = firstEntity ? firstEntity->typeIndex : 0;
    while (int(data.technology.list.size()) < sizes.technologies) {
        SubTechnology& copy = data.technology.list.emplace_back(first);
        copy.id = int(data.technology.list.size());
        copy.name = ("T_Late" + std::to_string(copy.id)).c_str();
        copy.isonstart = false;
        copy.ListOfPrerequisity.clear();
        SubEntity& entity = data.entity.list.emplace_back();
        entity.id = int(data.entity.list.size());
        entity.name = copy.name;
        entity.typeIndex = type;
    }
    data.RunLinkPasses();
}

// The content's globe holds fewer territories than a late campaign owns:
// copies of its templates (under new names, so without slot locations)
// make up the rest.
void CGameSeed::GrowTerritories(CSharedData& data) const
{
    std::vector<SubTerritory>& list = data.territory.list;
    const size_t authored = list.size();
    if (authored == 0) return;
    list.reserve(size_t(std::max(sizes.territories, 0)));
    for (size_t i = 0; list.size() < size_t(std::max(sizes.territories, 0)); ++i) {
        SubTerritory copy = list[i % authored];
        copy.name = (std::string(copy.name.CStr()) + "Copy" + std::to_string(i)).c_str();
        copy.id = int(list.size()) + 1;
        list.push_back(copy);
    }
}

// The content's people are humans and robots: the alien is the first
// character, its first sub-race and its race copied, the race of an alien
// kind.
void CGameSeed::AddAlien(CSharedData& data) const
{
    if (data.race.list.empty() || data.subrace.list.empty() || data.character.list.empty()) return;
    Race race = data.race.list.front();
    race.name = kAlienRace;
    race.raceKind = kRaceVeskaran;
    race.id = int(data.race.list.size()) + 1;
    data.race.list.push_back(race);
    SubSubrace body = data.subrace.list.front();
    body.name = "SeededAlienBody";
    body.raceid = kAlienRace;
    body.id = int(data.subrace.list.size()) + 1;
    data.subrace.list.push_back(body);
    SubCharacter character = data.character.list.front();
    character.name = kAlienCharacter;
    character.id = int(data.character.list.size()) + 1;
    character.subraceIndex = int(data.subrace.list.size()) - 1;
    data.character.list.push_back(character);
    data.RunLinkPasses();
}

// One listed template of each item type, then copies of the listed ones
// under new names until there are twice the store entries wanted (some
// pieces join an entry of another template, as clips do).
void CGameSeed::CopyListedTemplates(CSharedData& data)
{
    std::vector<SubItemTemplate>& list = data.itemTemplate.list;
    std::vector<size_t> chosen, listed;
    std::set<int> types;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!IsListed(list[i])) continue;
        listed.push_back(i);
        if (types.insert(list[i].typeIndex).second) chosen.push_back(i);
    }
    if (listed.empty()) return;
    firstOfTypes = chosen.size();
    for (const size_t i : listed)
        if (std::find(chosen.begin(), chosen.end(), i) == chosen.end()) chosen.push_back(i);
    const size_t wanted = 2 * size_t(std::max(sizes.storeEntries, 0));
    list.reserve(list.size() + wanted);
    for (size_t copy = 0; chosen.size() < wanted; ++copy) {
        SubItemTemplate twin = list[listed[copy % listed.size()]];
        twin.name = (std::string(twin.name.CStr()) + "Copy" + std::to_string(copy)).c_str();
        list.push_back(twin);
        list.back().id = int(list.size());
        chosen.push_back(list.size() - 1);
    }
    data.RunLinkPasses();
    stored.clear();
    for (const size_t i : chosen) stored.push_back(&list[i]);
}

// The alien first, then the characters in turn (one in ten a robot) until
// the base holds its people, then one more who dies.
void CGameSeed::Enlist(CStratGame& game) const
{
    CStratBarracks& roster = game.GetStratBarracks();
    roster.AddNewCharacter(kAlienCharacter);
    for (int joined = 0; roster.Size() < sizes.people; ++joined)
        if (!roster.AddNewCharacter(joined % kRobotEvery == 0 ? "Robot"
                                                              : kCharacters[size_t(joined) % std::size(kCharacters)]))
            return;
    if (CStratUnit* fallen = roster.AddNewCharacter(kCharacters[0])) {
        fallen->GetHealth()->Kill();
        roster.MoveDeadToDeadUnits();
    }
}

// The buildings on the platforms in use, then the people put to work.
void CGameSeed::BuildAndStaff(CStratGame& game) const
{
    if (sizes.buildingsPerPlat <= 0) return;
    CBase& base = game.GetBase();
    int kind = 0, plats = 0;
    for (unsigned row = 0; row < CBase::kPlatsPerSide; ++row)
        for (unsigned column = 0; column < CBase::kPlatsPerSide && plats < sizes.buildingPlats; ++column, ++plats) {
            CBasePlat& plat = base.GetPlat(row, column);
            for (int cell = 0; cell < sizes.buildingsPerPlat; ++cell)
                plat.Build(kBuildings[size_t(kind++) % std::size(kBuildings)], 0, cell);
        }
    game.GetResearchManager().Regroup();
    game.GetManufactureManager().Regroup();
    Staff(game);
}

// Every n-th person not at work yet (people live in the living quarters
// until then) is put to work: a person to each building that takes them
// in turn, the buildings that take the fewest of the idle first, so that
// every kind of building gets its people.
void CGameSeed::Staff(CStratGame& game) const
{
    CBase& base = game.GetBase();
    auto atWork = [&base](int id) {
        const CBasePlatBuilding* holder = base.FindUnitBuilding(unsigned(id));
        return holder && !holder->IsOf(kLiving);
    };
    std::vector<int> idle;
    const CStratBarracks& roster = game.GetStratBarracks();
    for (int id = 0; id < roster.Size(); id += std::max(sizes.staffEvery, 1))
        if (roster.Get(id) && !atWork(id)) idle.push_back(id);
    std::vector<CBasePlatBuilding*> workplaces;
    for (unsigned plat = 0; plat < CBase::kPlatsPerSide * CBase::kPlatsPerSide; ++plat) {
        CBasePlat& platform = base.GetPlat(plat / CBase::kPlatsPerSide, plat % CBase::kPlatsPerSide);
        for (unsigned offset = 0; offset < platform.Size(); ++offset) {
            CBasePlatBuilding& building = platform.GetBuilding(offset);
            if (building.GetMode() == CBasePlatBuilding::emBuilt && !building.IsOf(kLiving))
                workplaces.push_back(&building);
        }
    }
    auto takers = [&idle](const CBasePlatBuilding* building) {
        return std::count_if(idle.begin(), idle.end(), [building](int id) { return building->CanTakeUnit(id); });
    };
    for (bool placed = true; placed && !idle.empty();) {
        placed = false;
        std::stable_sort(
            workplaces.begin(), workplaces.end(),
            [&takers](const CBasePlatBuilding* a, const CBasePlatBuilding* b) { return takers(a) < takers(b); });
        for (CBasePlatBuilding* building : workplaces) {
            if (building->GetFreeSlotCount() == 0) continue;
            for (auto id = idle.begin(); id != idle.end(); ++id) {
                if (!building->CanTakeUnit(*id)) continue;
                building->AddStratUnitToEmptySlot(unsigned(*id));
                if (!atWork(*id)) continue;
                idle.erase(id);
                placed = true;
                break;
            }
        }
    }
}

// The start territory, then its neighbours as the player's land grows,
// then any but another side's main base (whose loss ends the campaign),
// until the player owns as many as asked; each buildable slot of the owned
// ones gets its station, but for the terraforming ones: so many raise the
// water over the player's own base within days.
void CGameSeed::OwnTerritories(CStratGame& game) const
{
    CTerritoryList& territories = game.GetTerritoryList();
    const int home = game.GetTerritorySetup().GetPlayerBeginTerritoryIndex();
    int owned = territories.CountOwnedBy(gsHuman);
    auto own = [&](CTerritory& territory) {
        if (owned >= sizes.ownedTerritories || territory.GetOwner() == gsHuman || IsMainBase(game, territory)) return;
        territory.SetOwner(gsHuman, false);
        ++owned;
    };
    if (home >= 0 && unsigned(home) < territories.Size()) own(territories.At(unsigned(home)));
    for (unsigned i = 0; i < territories.Size(); ++i)
        if (Neighbouring(&territories.At(i), gsHuman)) own(territories.At(i));
    for (unsigned i = 0; i < territories.Size(); ++i) own(territories.At(i));
    for (CTerritory& territory : territories.GetList()) {
        if (territory.GetOwner() != gsHuman) continue;
        for (unsigned slot = 0; slot < territory.Size(); ++slot)
            if (CTerritorySlot* place = slot == unsigned(tsTerraform) ? nullptr : territory.At(slot))
                if (CTSBuildable* buildable = place->AsBuildable()) buildable->SetState(tsbsBuilt);
    }
}

// Two squads at least, the human soldiers at the base in none shared out
// among them.
void CGameSeed::FoundSquads(CStratGame& game) const
{
    CUnitSquadMng* squads = GSquads();
    CBarracks* units = GBarracks();
    if (!squads || !units) return;
    while (squads->GetSize() < kSquads) {
        tvk::CMLString name("Seeded");
        name.WidenPlain();
        squads->CreateNewSquad(name);
    }
    const CStratBarracks& people = game.GetStratBarracks();
    auto inSquad = [squads](int unitId) {
        for (int squad = 0; squad < squads->GetSize(); ++squad)
            if (squads->GetUnitSquad(squad)->HasUnitWithUnitId(unitId)) return true;
        return false;
    };
    int placed = 0;
    for (int i = 0; i < units->Size() && placed < kSquads * kSquadSoldiers; ++i) {
        const CVYXUnit* unit = units->Get(i);
        if (!unit || !unit->IsHuman() || !unit->IsSoldier() || people.FindByVyxUnitId(i) < 0 || inSquad(i)) continue;
        if (squads->GetUnitSquad(squads->GetSize() - 1 - placed % kSquads)->AddUnit(i)) ++placed;
    }
    squads->SetActiveSquadIndex(0, true);
}

void CGameSeed::FillStore(CStratGame& game) const
{
    Store& store = game.GetStore();
    for (size_t i = 0; i < stored.size(); ++i) {
        if (i >= firstOfTypes && store.Size() >= sizes.storeEntries) break;
        store.AddItemsOfTemplate(stored[i], kPieces);
    }
}

// A mission on the first free territory the transport reaches and one on
// the first it does not (on no territory when the fuel reaches them all).
void CGameSeed::AddMissions(CStratGame& game) const
{
    CTerritoryList& territories = game.GetTerritoryList();
    int near = -1, far = -1;
    for (unsigned i = 0; i < territories.Size(); ++i) {
        if (territories.At(i).GetOwner() == gsHuman) continue;
        const bool reachable = IsMissionReachable(MissionOn(int(i)));
        if (reachable && near < 0) near = int(i);
        if (!reachable && far < 0) far = int(i);
    }
    CMissionList& missions = game.GetMissionList();
    if (near >= 0) missions.PushBackQuiet(MissionOn(near));
    missions.PushBackQuiet(MissionOn(far));
}

// The veskarans' first contract, pending the player's answer.
void CGameSeed::OpenOffer(CStratGame& game) const
{
    const CDiplomacyContractList* contracts = GetDiplomacyContractList();
    CFractions* fractions = game.GetFractions();
    if (!contracts || !fractions) return;
    for (size_t i = 0; i < contracts->list.size(); ++i)
        if (contracts->list[i].gameSide == gsVeskaran) {
            CFraction& veskarans = fractions->GetFraction(gsVeskaran);
            veskarans.diplomacyContractActive = true;
            veskarans.diplomacyContractIndex = int(i);
            return;
        }
}

// The meeting table's first meeting, played as often as asked: the played
// marks are what a save restores.
void CGameSeed::PlayMeetings(CStratGame& game) const
{
    const CMeetingList* table = GetMeetingList();
    if (!table || table->list.empty()) return;
    auto& infos = const_cast<std::vector<CMeetingManager::SInfo>&>(game.GetMeetingManager().GetInfos());
    const std::string meeting = table->list[0].name.CStr();
    for (int i = 0; i < sizes.meetings; ++i) infos.push_back({meeting, true, i * kMeetingSpacing});
}

}  // namespace strat_test
