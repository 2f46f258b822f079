#pragma once
// A strategic game carried past its start by model calls, over the packed
// content, for the strategic windows' tests and benchmarks. Two steps, in
// this order:
// - GrowDatabase, on the loaded database before the story entities, the
//   barracks and the game exist: growing the tables moves their records,
//   and units, items, entities and territories keep their records'
//   addresses;
// - Seed, on the new campaign (NewGame run, an item manager alive).
//
// What a seeded game holds, the sizes aside (SSeedSizes): the player's
// start territory and territories beside it owned (never another side's
// main base: its loss would end the campaign), each of their buildable
// slots with its station but the terraforming ones (whose water would soon
// drown the base); buildings of the work kinds in turn (laboratory,
// workshop, ward, training rooms, bays) on the base's platforms, people at
// work where a building takes them; persons of the
// content's characters of every career in turn, one in ten a robot, one
// alien (a character the content lacks: a copy of the first one of an alien
// race) and one dead; two squads of soldiers; every item type of the
// listed templates in store, three pieces each; a mission in reach of the
// soldier transport and one out of it; a pending contract of the
// veskarans; played meetings.
#include <cstddef>
#include <vector>

class CSharedData;
class CStratGame;
struct SubItemTemplate;

namespace strat_test {

inline constexpr int kLatePeople = 300;
inline constexpr int kLateStoreEntries = 500;

struct SSeedSizes {
    int people = 24;           // persons at the base at least, the alien among them
    int technologies = 0;      // the technology table at least; copies of its first row
    int territories = 0;       // the planet's territories at least; copies of the content's
    int ownedTerritories = 3;  // owned by the player in all, the start territory first
    int storeEntries = 0;      // store entries at least, with copied templates
    int meetings = 1;          // played meetings
    int buildingsPerPlat = 1;  // raised on each platform in use; 0: nobody at work
    int buildingPlats = 7;     // platforms given buildings, row by row
    int staffEvery = 1;        // every n-th person put to work where a building takes them
};

// The small game of the windows' tests.
SSeedSizes SeededSizes();
// A late campaign: 300 persons, 150 technologies, 500 store entries, 100
// territories of which the player owns 90, 50 meetings, four buildings on
// every platform.
SSeedSizes LateSizes();

class CGameSeed {
public:
    static constexpr const char* kAlienCharacter = "SeededAlien";
    static constexpr int kPieces = 3;

    explicit CGameSeed(const SSeedSizes& sizes) : sizes(sizes) {}

    void GrowDatabase(CSharedData& data);
    void Seed(CStratGame& game);

    const SSeedSizes& GetSizes() const { return sizes; }

private:
    void GrowTechnologies(CSharedData& data) const;
    void GrowTerritories(CSharedData& data) const;
    void AddAlien(CSharedData& data) const;
    void CopyListedTemplates(CSharedData& data);

    void Enlist(CStratGame& game) const;
    void BuildAndStaff(CStratGame& game) const;
    void Staff(CStratGame& game) const;
    void OwnTerritories(CStratGame& game) const;
    void FoundSquads(CStratGame& game) const;
    void FillStore(CStratGame& game) const;
    void AddMissions(CStratGame& game) const;
    void OpenOffer(CStratGame& game) const;
    void PlayMeetings(CStratGame& game) const;

    SSeedSizes sizes;
    // The listed templates, one of each item type first.
    std::vector<const SubItemTemplate*> stored;
    size_t firstOfTypes = 0;
};

}  // namespace strat_test
