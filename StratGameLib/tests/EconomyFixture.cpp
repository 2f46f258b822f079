/*
 * Builds a small game world for economy tests: SetUp fills shared database tables and game
 * constants, the Add calls append records, and Link turns the result into live managers and a
 * game. Records therefore belong before Link, while people, placed buildings and message queries
 * need the objects that Link creates. TearDown dismantles everything, so each test starts from
 * fresh tables.
 */
#include "StratGameLib/tests/EconomyFixture.h"

#include "StratGameLib/tests/BarePerson.h"
#include "StratGameLib/tests/messages/QueuedMessages.h"
#include "VyxLib/database/GameConstants.h"

namespace strat_test {
namespace {

// Position is the source kind; SetUp walks these names and kLevelThresholds with the same index.
const char* const kSourceNames[] = {"None", "Water", "Fuel", "Metal", "Noble", "Crystals", "Chemicals", "Energy"};
// Position is the typeIndex that AddEntity stores, and SetUp adds the records in this same order.
const char* const kEntityTypes[] = {"Building", "Technology", "Group"};

// These constants are globals shared by the tests, so they are assigned anew in each SetUp and a
// value changed by one test does not reach the next.
void SetPlainConstants()
{
    technicianBuildBaseExpBase = 2.0f;
    buildBaseBoosterEffectBase = 1.5f;
    TCivilExpAmount = 864.0f;
    TCivilExpBonusAmount = 0.0f;
    scientistReserchingExpBase = 2.0f;
    ResearchTimeMod = 1.0f;
    researchBoosterEffectBase = 1.0f;
    ResExpAmount = 864.0f;
    ResExpSpecModifierNone = 1.0f;
    ResExpBonusAmount = 0.0f;
    technicianManufactExpBase = 2.0f;
    ManufacturingTimeMod = 1.0f;
    manufactBoosterEffectBase = 1.0f;
    AssExpAmount = 864.0f;
    ManExpAmount = 864.0f;
    ManExpBonusAmount = 0.0f;
}

}  // namespace

void EconomyTest::SetUp()
{
    StratGameTest::SetUp();
    data = CreateSharedData(nullptr);
    unittest::BuildUnitDatabase(*data);
    SetPlainConstants();
    for (const char* type : kEntityTypes) data->entitytype.list.emplace_back().name = type;
    for (int kind = 0; kind < 8; ++kind) {
        SubSource& source = data->source.list.emplace_back();
        source.name = kSourceNames[kind];
        source.sourceKind = kind;
        SubSourcelevel& level = data->sourcelevel.list.emplace_back();
        level.treshold = kLevelThresholds[kind];
        level.levelKind = kind;
    }
}

// Runs opposite to Link: the game goes first, then the managers, and the shared data last, so
// nothing outlives what was created before it.
void EconomyTest::TearDown()
{
    game.reset();
    entities.reset();
    barracks.reset();
    items.reset();
    DestroySharedData();
    StratGameTest::TearDown();
}

// Ids start at 1, being the list's size after the append. No entity is added with the building; a
// test that needs one calls AddEntity itself.
SubBuilding& EconomyTest::AddBuilding(const std::string& name, int size, bool inner, int slots, float hours)
{
    SubBuilding& building = data->building.list.emplace_back();
    building.id = static_cast<int>(data->building.list.size());
    building.name = name.c_str();
    building.size = size;
    building.isinner = inner;
    building.humanallow = slots;
    building.buildingtime = hours;
    building.g_modelid = (name + ".model").c_str();
    building.g_modelbusyid = (name + ".busy").c_str();
    building.isallowedforsoldier = building.isallowedforscientist = building.isallowedfortechnician = true;
    return building;
}

// Returns the zero-based index, which is one less than the record's id: the first entity has id 1
// and index 0. A type not in kEntityTypes leaves typeIndex at its default.
int EconomyTest::AddEntity(const std::string& name, const char* type)
{
    SubEntity& entity = data->entity.list.emplace_back();
    entity.id = static_cast<int>(data->entity.list.size());
    entity.name = name.c_str();
    for (size_t i = 0; i < std::size(kEntityTypes); ++i)
        if (std::string(kEntityTypes[i]) == type) entity.typeIndex = static_cast<int>(i);
    return static_cast<int>(data->entity.list.size()) - 1;
}

// Also appends an entity of the same name, so entity indexes move on by one with each technology.
// Prerequisites are stored as names and are not checked here.
SubTechnology& EconomyTest::AddTechnology(const std::string& name, float days, std::vector<std::string> prerequisites)
{
    SubTechnology& technology = data->technology.list.emplace_back();
    technology.id = static_cast<int>(data->technology.list.size());
    technology.name = name.c_str();
    technology.timetodevelop = days;
    for (const std::string& prerequisite : prerequisites)
        technology.ListOfPrerequisity.emplace_back().entityStringId = prerequisite.c_str();
    AddEntity(name, "Technology");
    return technology;
}

// Negative `days` leaves the item without a manufacturing record while its manufacturable flag
// stays set; zero still creates the record.
int EconomyTest::AddItem(const std::string& name, float days, float assemblyDays)
{
    SubItemTemplate& item = unittest::AddRecord(data->itemTemplate.list, name);
    item.id = item.index;
    item.ismanufacturable = true;
    item.typeIndex = 0;
    if (days >= 0.0f) {
        item.manufacturable = std::make_shared<Manufacturableequipment>();
        item.manufacturable->manufacturingtime = days;
        item.manufacturable->assemblytime = assemblyDays;
    }
    return item.index;
}

void EconomyTest::Link()
{
    // The link passes name each sub-race's race anew from raceid.
    for (SubSubrace& subRace : data->subrace.list)
        subRace.raceid = data->race.list[static_cast<size_t>(subRace.raceIndex)].name;
    // The passes run over the finished tables, before any manager or the game is created.
    data->RunLinkPasses();
    items = std::make_unique<CItemManager>();
    barracks = std::make_unique<CBarracks>();
    entities = std::make_unique<CEntityManager>();
    game = std::make_unique<CStratGame>();
    Take();
}

// Career levels come in the order technician, scientist, soldier here, while AddBarePerson expects
// soldier first. The result is the person's strategic id.
int EconomyTest::AddPerson(int technician, int scientist, int soldier, int subRace)
{
    return AddBarePerson(*barracks, game->GetStratBarracks(), soldier, scientist, technician, subRace);
}

SBasePlatBuildingId EconomyTest::Place(const char* name, int px, int py, int x, int y, bool built)
{
    CBasePlat& plat = Plat(px, py);
    // Read before Build, so it is the position the new building gets: on a plat that holds 2
    // buildings the offset is 2. The name must exist in the building table, as the result of Find
    // is dereferenced.
    const int offset = static_cast<int>(plat.Size());
    plat.Build(*data->building.Find(name), x, y, built);
    return {px, py, offset};
}

// Keeps the queue's order and matches by prefix, so a short `kind` also collects longer kinds that
// begin with it, and an empty one collects every message.
std::vector<std::string> EconomyTest::Messages(const std::string& kind)
{
    std::vector<std::string> found;
    for (const std::string& message : DescribeQueue(game->GetMsgList()))
        if (message.rfind(kind, 0) == 0) found.push_back(message);
    return found;
}

}  // namespace strat_test
