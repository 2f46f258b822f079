// 10,000 searches of a full base (25 platforms of 16 built buildings, 400
// records with two people each) through CBase: counts of a kind, the
// building of a person and buildings by id; each against a linear scan of
// a flat vector of the same records asking the same question.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/GameConstants.h"
#include "lua_utils/assertion.h"

namespace {

// The timed loops run this many searches per iteration and SetItemsProcessed multiplies by it, so
// the reported rate counts searches, not iterations.
constexpr int kSearches = 10000;
// Kinds are dealt in turn by (p + cell) % kKinds, so the 16 cells of a platform hold each kind
// twice and the 25 platforms hold each kind 50 times.
constexpr int kKinds = 8;
// Has to match 25 platforms * 16 cells * 2 people, the ids 0 to 799 that MakeFullBase hands out; a
// larger value would make the person searches ask for ids no building holds.
constexpr int kPeople = 800;

struct SFullBase {
    std::unique_ptr<CStratGame> game;
    std::vector<SubBuilding> templates = std::vector<SubBuilding>(kKinds);
    std::vector<CBasePlatBuilding> flat;
    std::vector<std::string> names;
};

// Each benchmark calls this before its timed loop, so the cost of building stays out of the
// result.
std::unique_ptr<SFullBase> MakeFullBase()
{
    // Without game data the include script is missing; that report is expected.
    lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
    auto full = std::make_unique<SFullBase>();
    full->game = std::make_unique<CStratGame>();
    for (int kind = 0; kind < kKinds; ++kind) {
        full->names.push_back("Kind" + std::to_string(kind));
        full->templates[kind].name = full->names.back().c_str();
        full->templates[kind].size = 1;
        full->templates[kind].humanallow = 2;
    }
    unsigned person = 0;
    CBase& base = full->game->GetBase();
    for (unsigned p = 0; p < CBase::kPlats; ++p) {
        // With five platforms a side, p = 7 gives platform (1, 2); the cell number is split into
        // its two coordinates the same way.
        CBasePlat& plat = base.GetPlat(p / CBase::kPlatsPerSide, p % CBase::kPlatsPerSide);
        for (int cell = 0; cell < CBasePlat::kCells * CBasePlat::kCells; ++cell) {
            plat.Build(full->templates[(p + cell) % kKinds], cell / CBasePlat::kCells, cell % CBasePlat::kCells, true);
            // back() is taken to be the record Build has just added, so this has to follow that
            // call directly. Ids run in build order: cell 5 of platform 3 gets 106 and 107.
            plat.buildings.back().people = {person, person + 1};
            person += 2;
        }
        // The records are copied, so this waits until the platform's people are set. Appending
        // platform by platform keeps build order, which puts person n in record n / 2.
        full->flat.insert(full->flat.end(), plat.buildings.begin(), plat.buildings.end());
    }
    return full;
}

void BM_BaseCounts(benchmark::State& state)
{
    const std::unique_ptr<SFullBase> full = MakeFullBase();
    const CBase& base = full->game->GetBase();
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < kSearches; ++i)
            total += base.GetBuildingCount(full->names[i % kKinds].c_str(), CBasePlatBuilding::emBuilt, false, false);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
}
BENCHMARK(BM_BaseCounts)->Unit(benchmark::kMillisecond);

void BM_FlatCounts(benchmark::State& state)
{
    const std::unique_ptr<SFullBase> full = MakeFullBase();
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < kSearches; ++i) {
            const char* name = full->names[i % kKinds].c_str();
            // A count has no early out: each search visits all 400 records, four million visits
            // per iteration.
            for (const CBasePlatBuilding& building : full->flat)
                if (building.mode == CBasePlatBuilding::emBuilt && building.GetTemplate() &&
                    building.templateStringId == name)
                    ++total;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
}
BENCHMARK(BM_FlatCounts)->Unit(benchmark::kMillisecond);

void BM_BaseBuildingOfPerson(benchmark::State& state)
{
    const std::unique_ptr<SFullBase> full = MakeFullBase();
    CBase& base = full->game->GetBase();
    for (auto _ : state) {
        // 7 shares no factor with 800, so any 800 searches in a row ask for each person once, in
        // scattered order; i = 115 gives 805 % 800 = 5.
        for (int i = 0; i < kSearches; ++i)
            benchmark::DoNotOptimize(base.FindUnitBuilding(static_cast<unsigned>(i * 7 % kPeople)));
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
}
BENCHMARK(BM_BaseBuildingOfPerson)->Unit(benchmark::kMillisecond);

void BM_FlatBuildingOfPerson(benchmark::State& state)
{
    const std::unique_ptr<SFullBase> full = MakeFullBase();
    for (auto _ : state) {
        for (int i = 0; i < kSearches; ++i) {
            const unsigned person = static_cast<unsigned>(i * 7 % kPeople);
            const CBasePlatBuilding* found = nullptr;
            // The scan stops at the first match, so its cost depends on the person: 250 sits in
            // record 125 and takes 126 tests. Over all people the mean is about 200.
            for (const CBasePlatBuilding& building : full->flat) {
                if (building.HasUnit(person)) {
                    found = &building;
                    break;
                }
            }
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
}
BENCHMARK(BM_FlatBuildingOfPerson)->Unit(benchmark::kMillisecond);

void BM_BaseBuildingById(benchmark::State& state)
{
    const std::unique_ptr<SFullBase> full = MakeFullBase();
    CBase& base = full->game->GetBase();
    for (auto _ : state) {
        for (int i = 0; i < kSearches; ++i) {
            // 13 shares no factor with 400, so the 10,000 searches ask for each record 25 times; i
            // = 31 gives 403 % 400 = 3. The modulo needs flat to hold at least one record.
            const int record = i * 13 % static_cast<int>(full->flat.size());
            // The id is read from the flat copy inside the timed loop, as BM_FlatBuildingById
            // does, so both sides pay for that step.
            benchmark::DoNotOptimize(base.GetBuildingById(full->flat[static_cast<size_t>(record)].GetBuildingId()));
        }
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
}
BENCHMARK(BM_BaseBuildingById)->Unit(benchmark::kMillisecond);

void BM_FlatBuildingById(benchmark::State& state)
{
    const std::unique_ptr<SFullBase> full = MakeFullBase();
    for (auto _ : state) {
        for (int i = 0; i < kSearches; ++i) {
            const int record = i * 13 % static_cast<int>(full->flat.size());
            // Read once before the scan, so the inner loop fetches only the id of the record it is
            // testing.
            const SBasePlatBuildingId id = full->flat[static_cast<size_t>(record)].GetBuildingId();
            const CBasePlatBuilding* found = nullptr;
            for (const CBasePlatBuilding& building : full->flat) {
                if (building.GetBuildingId() == id) {
                    found = &building;
                    break;
                }
            }
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
}
BENCHMARK(BM_FlatBuildingById)->Unit(benchmark::kMillisecond);

}  // namespace
