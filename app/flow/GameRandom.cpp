/*
 * Maps a stream number to each generator through a finder function, so that seeding and the
 * callers of GameGenerators walk one list. Some finders return a process-wide generator and ignore
 * the context; the others answer null while the game object they depend on is missing.
 * SeedGameGenerators asks each finder in turn and sets the state of those it gets, which makes it
 * depend on what the context holds at the time of the call.
 */
#include "app/flow/GameRandom.h"

#include "StratGameLib/game/StratGame.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/random/GameSeed.h"
#include "VyxLib/units/UnitAttrSkills.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/subjects/HumanoidSubject.h"
#include "app/flow/GameContext.h"

namespace {

tvk::CRandomLcg* Strategic(CGameContext& context)
{
    return context.stratGame ? &context.stratGame->GetRandom() : nullptr;
}

// The context's battle object is the one TactGame reaches.
tvk::CRandomLcg* BattleRandom(CGameContext& context) { return context.tactGame ? &TactGame::GetRandom() : nullptr; }

// The battle's animation draws (idle looks, their delays, the way up after
// a fall), while the battle's units exist.
tvk::CRandomLcg* BattleAnimation(CGameContext& context)
{
    // The battle is tested before its unit manager is asked for, and the manager may itself be
    // null; each of these cases ends as a null generator.
    UnitMng* units = context.tactGame && TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    return units ? &units->GetAnimationRandom() : nullptr;
}

tvk::CRandomLcg* Database(CGameContext&) { return GetDatabaseRandom(); }

tvk::CRandomLcg* Attributes(CGameContext&) { return &CUnitAttrSkillList::GetDistributionRandom(); }

tvk::CRandomLcg* EnemyAttributes(CGameContext&) { return &CUnitAttrSkillList::GetEnemyDistributionRandom(); }

tvk::CRandomLcg* Armour(CGameContext&) { return &CVYXUnit::GetArmourRandom(); }

// The areas' draws, the battle's like its generator.
tvk::CRandomLcg* AreaFields(CGameContext& context)
{
    return context.tactGame ? &TactGame::GetAreaFieldDraws() : nullptr;
}

tvk::CRandomLcg* AreaStands(CGameContext& context)
{
    return context.tactGame ? &TactGame::GetAreaStandDraws() : nullptr;
}

tvk::CRandomLcg* Breathing(CGameContext&) { return &CHumanoidSubject::GetBreathRandom(); }

tvk::CRandomLcg* Strides(CGameContext&) { return &HumanoidAnimSubject::strideRandom; }

// A row added here is both listed and seeded without further changes in this function's file.
constexpr SGameGenerator kGenerators[] = {
    {"strategic", 1, &Strategic},
    {"battle", 2, &BattleRandom},
    {"database", 3, &Database},
    {"attributes", 4, &Attributes},
    {"enemyAttributes", 5, &EnemyAttributes},
    {"armour", 6, &Armour},
    {"areaFields", 7, &AreaFields},
    {"areaStands", 8, &AreaStands},
    {"breathing", 9, &Breathing},
    {"strides", 10, &Strides},
    {"battleAnimation", 11, &BattleAnimation},
};

}  // namespace

std::span<const SGameGenerator> GameGenerators() { return kGenerators; }

void SeedGameGenerators(CGameContext& context, uint32_t gameSeed)
{
    // The state depends on the seed and the row's own number alone: "battle" gets
    // StreamSeed(gameSeed, 2) whether or not "strategic" was found. A generator whose finder gives
    // null is skipped, so it takes nothing from this call.
    for (const SGameGenerator& generator : kGenerators)
        if (tvk::CRandomLcg* random = generator.of(context)) random->SetState(StreamSeed(gameSeed, generator.stream));
}
