#pragma once
// A strategic game over a small game database written by the test: the
// unit database of the unit tests, the entity types "Building",
// "Technology" and "Group", the seven sources with eight levels
// (thresholds kLevelThresholds) and whatever buildings, entities,
// technologies and items a test adds before Link. The item manager, shared
// barracks and the entity manager exist for the game's lifetime. Constants are plain
// numbers (SetUp) so that rates and experience are easy to follow.
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/tests/StratGameFixture.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace strat_test {

class EconomyTest : public StratGameTest {
protected:
    // Source-level thresholds: a value above kLevelThresholds[n] has level n.
    static constexpr float kLevelThresholds[] = {0.0f, 2.0f, 4.0f, 6.0f, 9.0f, 12.0f, 16.0f, 20.0f};

    void SetUp() override;
    void TearDown() override;

    SubBuilding& AddBuilding(const std::string& name, int size, bool inner = false, int slots = 0, float hours = 1.0f);
    // An entity of `type` ("Building", "Technology", "Group"); returns its index.
    int AddEntity(const std::string& name, const char* type);
    SubTechnology& AddTechnology(const std::string& name, float days, std::vector<std::string> prerequisites = {});
    // A manufacturable item (with a manufacture record unless `days` < 0).
    int AddItem(const std::string& name, float days, float assemblyDays = 0.0f);
    // Runs the link passes, then makes the barracks, the entity manager and the game.
    void Link();

    // A fresh game in place of the current one.
    void Restart()
    {
        game.reset();
        game = std::make_unique<CStratGame>();
    }
    // A person at the base with the three career levels; its strategic id.
    int AddPerson(int technician, int scientist = 0, int soldier = 0, int subRace = unittest::kMan);
    CStratUnit& Person(int id) { return *game->GetStratBarracks().Get(id); }
    CVYXUnit& Unit(int id) { return *Person(id).GetUnit(); }
    int Experience(int id, int career) { return Unit(id).GetExperienceMng().GetExperience(career)->GetExperience(); }
    CBase& Base() { return game->GetBase(); }
    CBasePlat& Plat(int x, int y) { return Base().GetPlat(static_cast<unsigned>(x), static_cast<unsigned>(y)); }
    // Builds template `name` at (x, y) of platform (px, py); the new id.
    SBasePlatBuildingId Place(const char* name, int px, int py, int x, int y, bool built = true);
    CBasePlatBuilding& At(const SBasePlatBuildingId& id) { return *Base().GetBuildingById(id); }
    void Put(const SBasePlatBuildingId& id, int person)
    {
        At(id).AddStratUnitToEmptySlot(static_cast<unsigned>(person));
    }
    // The store's count of the entry of item template `itemTemplate`, 0 without one.
    int Stored(int itemTemplate)
    {
        const StoreItem* entry = game->GetStore().GetStoreItem(game->GetStore().FindByTemplateIndex(itemTemplate));
        return entry ? entry->count : 0;
    }
    // The queued messages that begin with `kind` ("building", "research" ...).
    std::vector<std::string> Messages(const std::string& kind);

    CSharedData* data = nullptr;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CBarracks> barracks;
    std::unique_ptr<CEntityManager> entities;
    std::unique_ptr<CStratGame> game;
};

}  // namespace strat_test
