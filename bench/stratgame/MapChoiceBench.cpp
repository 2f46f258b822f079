// The map choice of a battle over 300 candidate maps (each with its own
// scene template and ground) while the sanction tables hold 1,000 played
// names each, against looking the same three names of every candidate up
// in an unordered_map and keeping the lowest score.
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "lua_utils/assertion.h"

namespace {

constexpr int kMaps = 300;
constexpr int kPlayed = 1000;

std::string Name(const char* kind, int i) { return kind + std::to_string(i); }

// Both contenders start from this world: the game's sanction tables and the plain `played` counts
// are filled with the same names in the same loop, and must stay in step for the comparison to
// hold.
struct SWorld {
    SWorld()
    {
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        CSharedData& data = *CreateSharedData(nullptr);
        data.objectivetype.list.emplace_back().name = "kill_all";
        data.placepurposestype.list.emplace_back().name = "Plain";
        // Map i uses scene i, and scene i uses ground i. The row number serves as the index, which
        // holds only while these tables start empty.
        for (int i = 0; i < kMaps; ++i) {
            SubGroundtype& ground = data.groundtype.list.emplace_back();
            ground.name = Name("ground", i).c_str();
            SubScenetemplate& scene = data.scenetemplate.list.emplace_back();
            scene.name = Name("scene", i).c_str();
            scene.groundtypeIndex = i;
            SubMap& map = data.map.list.emplace_back();
            map.name = Name("map", i).c_str();
            map.scenetemplateIndex = i;
            // Cycles through seven levels, from 0 to 1.8.
            map.terraformlevel = static_cast<float>(i % 7) * 0.3f;
            map.ListOfObjectivetype.push_back({0, "", 0});
        }
        // Globals, not members: the lookup bench reads the same three weights back as its factors,
        // so it must make its world first.
        MissionMapWasPlayed = 10.0f;
        SceneTemplateWasPlayed = 5.0f;
        GroundTypeWasPlayed = 1.0f;
        missionChooseBalancing = 1.0f;
        terraformExponent = 2.0f;
        game = std::make_unique<CStratGame>();
        for (int i = 0; i < kPlayed; ++i) {
            // Every third map unplayed, so each of the three terms decides somewhere.
            const int n = (i * 3 + 1) % kPlayed;
            // As 3 and 1,000 share no factor, n takes each value from 0 to 999 once. A shifted map
            // name lands at 300 or above, outside the candidates: i = 0 gives map301 with scene1,
            // so map1 stays unplayed, while i = 1 gives map4 with scene4.
            game->GetMissionList().AddSanctions(Name("map", i % 3 ? n : n + kMaps), Name("scene", n),
                                                Name("ground", n));
            played[Name("map", i % 3 ? n : n + kMaps)] += 1;
            played[Name("scene", n)] += 1;
            played[Name("ground", n)] += 1;
        }
        CMission mission;
        mission.SetObjectiveTypeIndex(0);
        mission.SetPlacePurposeTypeIndex(0);
        game->GetMissionList().PushBackQuiet(mission);
    }
    ~SWorld()
    {
        // The game goes while the shared data still exists.
        game.reset();
        DestroySharedData();
    }

    std::unique_ptr<CStratGame> game;
    std::unordered_map<std::string, int> played;
};

void BM_MapChoice(benchmark::State& state)
{
    SWorld world;
    CMissionListItem& item = world.game->GetMissionList().At(0);
    for (auto _ : state) {
        // Cleared on every pass, so that none finds the item already marked as prepared by the
        // pass before.
        item.dataWasPreparedForTacticalGame = false;
        item.PrepareDataForTacticalGame();
        benchmark::DoNotOptimize(item.mapIndex);
    }
    state.SetItemsProcessed(state.iterations() * kMaps);
}
BENCHMARK(BM_MapChoice)->Unit(benchmark::kMicrosecond);

void BM_UnorderedMapLookups(benchmark::State& state)
{
    SWorld world;
    // The names are built outside the timed loop, which then measures lookups and not string
    // building.
    std::vector<std::string> names[3];
    for (int i = 0; i < kMaps; ++i) {
        names[0].push_back(Name("map", i));
        names[1].push_back(Name("scene", i));
        names[2].push_back(Name("ground", i));
    }
    // In the order of `names`: map, scene, ground.
    const float factors[] = {MissionMapWasPlayed, SceneTemplateWasPlayed, GroundTypeWasPlayed};
    for (auto _ : state) {
        int chosen = -1;
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i < kMaps; ++i) {
            float score = 0.0f;
            for (int k = 0; k < 3; ++k) {
                const auto found = world.played.find(names[k][static_cast<size_t>(i)]);
                const float term = found == world.played.end() ? 0.0f : static_cast<float>(found->second) * factors[k];
                // The first positive term is the score and later ones are ignored: map4, played
                // once, scores 10, while unplayed map1 falls through to its scene and scores 5.
                if (score == 0.0f && term > 0.0f) score = term;
            }
            // Strictly lower, so the first of equal candidates stays chosen.
            if (score < best) {
                best = score;
                chosen = i;
            }
        }
        benchmark::DoNotOptimize(chosen);
    }
    // Counts candidates in both benches, which makes their rates comparable per map.
    state.SetItemsProcessed(state.iterations() * kMaps);
}
BENCHMARK(BM_UnorderedMapLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
