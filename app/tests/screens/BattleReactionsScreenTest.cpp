// The first battle as a player fights it, on the fixed frame clock, through
// right clicks on what the battle window shows: a soldier sent a few fields
// on walks there and the path he walked is no longer drawn; an attack
// ordered again on the enemy he already aims at fires no later than the
// first; a hit on the enemy pushes its ragdoll body away from the shot, so
// that the bones its drawn model follows move, and the enemy cries out; the
// enemy killed by a shot falls by its ragdoll, is heard landing and lies
// low and flat on the ground; and when the other enemies shoot the soldier, the battle
// pauses with him selected, as the options ask, so that the player answers
// the fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TactGameLib/Gui/BattleProjection.h"
#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/combat/AttackConsequences.h"
#include "TactGameLib/combat/GroundMaterialIndex.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/PlanDisplay.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/database/SubraceArmour.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/Subject.h"
#include "app/shell/GameWndManager.h"
#include "jrxkit/core/desktop/MainSoundEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "app/tests/support/RunningAttack.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::Frames;

class BattleReactionsScreenTest : public gametest::CGameRunTest {};

// The battle's time each part may take, in ticks (20 a second): a frame of
// the fixed clock carries up to four.
constexpr int32_t kWalkTicks = 600;
constexpr int32_t kShotTicks = 1200;
constexpr int32_t kFallTicks = 300;
constexpr int32_t kUnderFireTicks = 2400;
// A fallen body has its head below this share of the height it stood.
constexpr float kFallenHead = 0.6f;
// Frames the push of a hit is watched for, and the least a bone moves
// against the pelvis in them (the idle sway moves none by half as much).
constexpr int kPushFrames = 6;
constexpr float kPushedBone = 4.0f;
// Frames after the death by which the body lies (a frame of the fixed
// clock is 200 ms), and how high above and how deep below its field's
// ground a bone of a body lying there may be.
constexpr int kLyingFrames = 25;
constexpr float kLyingHighest = 45.0f;
constexpr float kLyingDeepest = 12.0f;

// The start tick of the first shot at `target` the soldier's plan holds
// from its current step on; kTickNever without one.
TTick FirstShotTick(const TactUnit& soldier, int32_t target)
{
    const TactUnitPlanner& planner = *soldier.planner;
    for (int32_t i = planner.current.planIndex; i <= planner.plan.GetLastIndex(); ++i) {
        const CAtomicPlan* step = planner.plan.GetAt(i);
        const CAttackParam* attack = step && step->action == kActionItemUse ? step->GetAttackParam() : nullptr;
        if (attack && attack->targetUnitId == target) return step->timeStart;
    }
    return kTickNever;
}

// Whether the soldier's current step aims at `target`.
bool AimsAt(const TactUnit& soldier, int32_t target)
{
    const CAtomicPlan* step = soldier.planner->GetCurrentStep();
    const CAttackParam* attack = step && step->action == kActionAim ? step->GetAttackParam() : nullptr;
    return attack && attack->targetUnitId == target;
}

int Health(const TactUnit& unit) { return unit.GetVYXUnit()->GetHealth().GetCurrent(); }

// How high the unit's head shows above the ground of its field.
float HeadHeight(const TactUnit& unit)
{
    jrx::SVec3 head{0.0f, 0.0f, 0.0f};
    if (const UnitAnimSubject* subject = unit.GetSubject()) subject->GetHeadPosition(head);
    return head.z - TactGame::GetFieldMng()->GetFieldPositionById(unit.GetFieldId()).z;
}

// Where the bones the unit's drawn model follows stand, each against the
// first (the pelvis): the body's shape wherever the body is.
std::vector<jrx::SVec3> BodyShape(const TactUnit& unit)
{
    std::vector<jrx::SVec3> shape;
    const UnitAnimSubject* subject = unit.GetSubject();
    const CSubject* skeletal = subject ? subject->GetSkeletalSubject() : nullptr;
    if (!skeletal) return shape;
    jrx::SVec3 pelvis{0.0f, 0.0f, 0.0f};
    subject->GetBonePosition(0, pelvis);
    for (int i = 0; i < skeletal->GetPose().GetBoneCount(); ++i) {
        jrx::SVec3 bone = pelvis;
        subject->GetBonePosition(i, bone);
        shape.push_back(bone - pelvis);
    }
    return shape;
}

// How far the bone that moved most lies from where it was in `before`.
float LargestBoneMove(const std::vector<jrx::SVec3>& before, const std::vector<jrx::SVec3>& after)
{
    float largest = 0.0f;
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        largest = std::max(largest, before[i].Distance(after[i]));
    return largest;
}

// The heights of the unit's highest and lowest bones above the ground of
// its field.
std::pair<float, float> BoneHeights(const TactUnit& unit)
{
    jrx::SVec3 highest{0.0f, 0.0f, 0.0f}, lowest{0.0f, 0.0f, 0.0f};
    if (const UnitAnimSubject* subject = unit.GetSubject()) {
        subject->GetHighestBonePosition(highest);
        subject->GetLowestBonePosition(lowest);
    }
    const float ground = TactGame::GetFieldMng()->GetFieldPositionById(unit.GetFieldId()).z;
    return {highest.z - ground, lowest.z - ground};
}

// The file of the sound the unit's body makes landing on the ground of its
// field; empty when that ground has none.
std::string LandingSoundFile(const TactUnit& unit)
{
    const SubArmour* armour = unit.GetVYXUnit()->GetArmourVariant();
    const int material = GetFieldMaterialIndex(unit.GetField());
    const SubArmourMaterialSound* sound = armour && material >= 0 ? armour->FindMaterialSound(material) : nullptr;
    return sound ? std::string(sound->bodyFallSound.fileName.CStr()) : std::string();
}

TEST_F(BattleReactionsScreenTest, ASoldierWalksShootsKillsAndIsAnsweredUnderFire)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    TactUnit* soldier = nullptr;
    TactUnit* enemy = nullptr;
    // A right click where the world point shows in the battle window.
    const auto rightClickAt = [&screen, &manager](const jrx::SVec3& point) {
        int x = 0, y = 0;
        if (ProjectToWindow(point, *manager->GetTactGameWnd(), x, y)) screen.PostRightClick(x, y);
    };
    const auto enemyBody = [&enemy] {
        jrx::SVec3 body = enemy->GetPosition();
        body.z += 80.0f;
        return body;
    };
    // The battle kept running as a player keeps it: its pause lifted by its key.
    const auto keepRunning = [&screen, &manager] { return gametest::KeepTheBattleRunning(screen, manager); };

    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 20);
    screen.Then([&] {
        GetGameOptions()->game->tutorial = false;
        gametest::CloseTutorialPage(screen, manager);
        soldier = gametest::FirstSoldierOfThePlayer();
        enemy = gametest::FirstEnemyOfThePlayer();
        ASSERT_NE(soldier, nullptr);
        ASSERT_NE(enemy, nullptr);
        TactGame::GetTactGame()->Pause();
        // Neither side is knocked out by the first hits, and the enemies
        // hold still: their shots would replace the plans checked here.
        soldier->GetVYXUnit()->GetHealth().SetDebugHealth();
        enemy->GetVYXUnit()->GetHealth().SetDebugHealth();
        TactGame::GetTactGame()->debugInfo.aiEnabled = false;
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot, false, false, false);
        TactGame::GetCameraMng()->LookAtPoint(TactGame::GetFieldMng()->GetFieldPositionById(soldier->GetFieldId()),
                                              true);
    });
    Frames(screen, 30);

    // ---- the walk: a right click three fields on, then the battle runs ----
    auto goal = std::make_shared<SFieldId>();
    screen.Then([&, goal] {
        const FieldMng& fields = *TactGame::GetFieldMng();
        const SFieldId from = soldier->GetFieldId();
        for (const int dx : {3, -3, 2, -2}) {
            const SFieldId field{from.x + dx, from.y, from.posInList};
            int x = 0, y = 0;
            if (fields.GetField(field) &&
                ProjectToWindow(fields.GetFieldPositionById(field), *manager->GetTactGameWnd(), x, y)) {
                *goal = field;
                screen.PostRightClick(x, y);
                return;
            }
        }
        FAIL() << "no field beside the soldier shows";
    });
    Frames(screen, 5);
    screen.Then([&, goal] {
        ASSERT_EQ(soldier->planner->GetPlanEndField(), *goal) << soldier->planner->DescribePlan();
        ASSERT_FALSE(soldier->GetPlanDisplay()->GetMarkers().empty()) << "the planned path is drawn";
    });
    auto firstTick = std::make_shared<int32_t>(-1);
    screen.Step("walk", 3000);
    screen.WaitFor([&, goal, firstTick] {
        const int32_t tick = keepRunning();
        if (*firstTick < 0) *firstTick = tick;
        const CAtomicPlan* step = soldier->planner->GetCurrentStep();
        const bool arrived = soldier->GetFieldId() == *goal && step && step->action == kActionWaitForOrders;
        return arrived || tick - *firstTick > kWalkTicks;
    });
    screen.Then([&, goal] {
        ASSERT_EQ(soldier->GetFieldId(), *goal) << soldier->planner->DescribePlan();
        // Only the markers of the step he stands in are left: where he
        // waits and which way he faces.
        const int32_t begin = soldier->planner->plan.beginIndex;
        for (const PlanDisplay::SMarker& marker : soldier->GetPlanDisplay()->GetMarkers())
            EXPECT_GE(marker.step, begin) << "a marker of a step walked is still drawn";
    });

    // ---- the attack, ordered again while the soldier aims ----
    screen.Then([&] {
        gametest::ShowToThePlayer(*enemy);
        TactGame::GetCameraMng()->FocusOnUnit(enemy, false, true);
    });
    Frames(screen, 10);
    screen.Then([&] { rightClickAt(enemyBody()); });
    auto firstShot = std::make_shared<TTick>(kTickNever);
    screen.Step("aim", 600);
    screen.WaitFor([&, firstShot] {
        keepRunning();
        gametest::ShowToThePlayer(*enemy);
        if (!AimsAt(*soldier, enemy->id)) return false;
        *firstShot = FirstShotTick(*soldier, enemy->id);
        return true;
    });
    screen.Then([&, firstShot] {
        ASSERT_NE(*firstShot, kTickNever) << soldier->planner->DescribePlan();
        rightClickAt(enemyBody());
    });
    Frames(screen, 1);
    screen.Then([&, firstShot] {
        const TTick again = FirstShotTick(*soldier, enemy->id);
        EXPECT_NE(again, kTickNever) << "the order given again shoots: " << soldier->planner->DescribePlan();
        EXPECT_LE(again, *firstShot) << "the order given again puts the shot off: " << soldier->planner->DescribePlan();
    });

    // ---- the hit: the enemy's body is pushed away from the shot ----
    auto flinched = std::make_shared<int>(-1);  // -1 no hit yet, else whether the hit pushed the body
    // A hit seen by the player: the soldier is given the attack again
    // whenever his plan holds no shot at the enemy any more.
    auto attack = std::make_shared<gametest::CRunningAttack>();
    const auto shootUntil = [&, attack](const std::function<bool()>& done, int32_t budget) {
        screen.Then([attack] { attack->Restart(); });
        screen.WaitFor([&, attack, done, budget] {
            const int32_t ran = attack->KeepRunning(screen, manager, *enemy);
            if (done()) return true;
            attack->OrderAgainIfDropped(screen, *manager, *soldier, *enemy,
                                        enemy->IsAlive() && FirstShotTick(*soldier, enemy->id) == kTickNever);
            return ran > budget;
        });
    };
    screen.Step("hit", 6000);
    auto health = std::make_shared<int>(-1);
    auto standing = std::make_shared<float>(0.0f);
    auto cry = std::make_shared<int32_t>(0);  // the speech kind the enemy said last
    // The body's shape the frame before the hit, and the most a bone moved
    // from it in the frames after.
    auto shapeBefore = std::make_shared<std::vector<jrx::SVec3>>();
    auto pushed = std::make_shared<float>(0.0f);
    shootUntil(
        [&, health, flinched, standing, cry, shapeBefore] {
            if (*health < 0) {
                *health = Health(*enemy);
                *standing = HeadHeight(*enemy);
            }
            if (Health(*enemy) == *health) {
                *shapeBefore = BodyShape(*enemy);
                return false;
            }
            *flinched = enemy->GetSubject() && enemy->GetSubject()->IsPhysicsActiveAt(enemy->GetAnimationTime());
            *cry = enemy->lastSpeechKind;
            return true;
        },
        kShotTicks);
    for (int frame = 0; frame < kPushFrames; ++frame) {
        screen.Then([&, shapeBefore, pushed] {
            *pushed = std::max(*pushed, LargestBoneMove(*shapeBefore, BodyShape(*enemy)));
        });
        Frames(screen, 1);
    }
    screen.Then([&, flinched, cry, pushed] {
        ASSERT_NE(*flinched, -1) << "no shot hit the enemy";
        const UnitAnimSubject* subject = enemy->GetSubject();
        ASSERT_TRUE(subject && subject->AllowsPhysics()) << "the enemy's skeleton has no ragdoll body to push";
        EXPECT_EQ(*flinched, 1) << "the hit does not push the body";
        EXPECT_GT(*pushed, kPushedBone) << "no bone of the body hit moves on the drawn frame";
        // The first hit is cried out: the unit said nothing hit before.
        EXPECT_EQ(*cry, kSpeechHit) << "the enemy hit said nothing";
    });

    // ---- the kill: one more hit kills the enemy, who falls ----
    screen.Then([&] {
        CUnitHealth& wounds = enemy->GetVYXUnit()->GetHealth();
        wounds.RecomputeMaximum();
        wounds.ClearDamage();
        wounds.SetDamage(CUnitHealth::kPermanent, wounds.GetMaximum() - 1);
        wounds.Recompute();
    });
    auto deathTick = std::make_shared<int32_t>(-1);
    screen.Step("kill", 6000);
    shootUntil([&] { return !enemy->IsAlive(); }, kShotTicks);
    screen.Then([&, deathTick] {
        ASSERT_FALSE(enemy->IsAlive()) << "no shot killed the enemy";
        *deathTick = TactGame::GetTactGame()->gameTick;
    });
    // The fall is a ragdoll's: the body is simulated after the death.
    auto lowest = std::make_shared<float>(1e9f);
    auto simulated = std::make_shared<bool>(false);
    screen.Then([] {
        if (CNewSoundEngine* sound = jrx::services::MainSoundEngine()) sound->RecordStartedFiles(true);
    });
    screen.WaitFor([&, deathTick, lowest, standing, simulated] {
        const int32_t tick = keepRunning();
        *lowest = std::min(*lowest, HeadHeight(*enemy));
        const UnitAnimSubject* subject = enemy->GetSubject();
        *simulated = *simulated || (subject && subject->IsPhysicsActiveAt(enemy->GetAnimationTime()));
        return (*simulated && *lowest < kFallenHead * *standing) || tick - *deathTick > kFallTicks;
    });
    screen.Then([&, lowest, standing, simulated] {
        EXPECT_TRUE(*simulated) << "the dead enemy does not fall by its ragdoll";
        EXPECT_LT(*lowest, kFallenHead * *standing) << "the dead enemy still stands";
    });
    // A few seconds on the body lies: every bone low over the ground, none
    // through it, and the landing was heard.
    for (int frame = 0; frame < kLyingFrames; ++frame) {
        screen.Then([&] { keepRunning(); });
        Frames(screen, 1);
    }
    screen.Then([&] {
        const auto [highest, deepest] = BoneHeights(*enemy);
        EXPECT_LT(highest, kLyingHighest) << "the dead enemy does not lie: a bone stands this high";
        EXPECT_GT(deepest, -kLyingDeepest) << "the dead enemy lies through the ground";
        CNewSoundEngine* sound = jrx::services::MainSoundEngine();
        ASSERT_NE(sound, nullptr);
        const std::vector<std::string> heard = sound->GetStartedFiles();
        sound->RecordStartedFiles(false);
        const std::string landing = LandingSoundFile(*enemy);
        ASSERT_FALSE(landing.empty()) << "the ground the enemy died on has no landing sound";
        EXPECT_NE(std::find(heard.begin(), heard.end(), landing), heard.end())
            << "the body's landing on the ground is not heard (" << landing << ")";
    });

    // ---- under fire: the other enemies move again and shoot the soldier ----
    // A soldier hit is answered as the options ask: the battle pauses and
    // the soldier is selected, so that the player can answer the fire.
    auto hit = std::make_shared<std::array<int32_t, 3>>(std::array<int32_t, 3>{-1, -1, 0});  // first, health, pauses
    screen.Then([&] {
        TactGame::GetTactGame()->debugInfo.aiEnabled = true;
        TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot == 0 ? 1 : 0, false, false, false);
    });
    screen.Step("under fire", 6000);
    screen.WaitFor([&, hit] {
        TactGame* battle = TactGame::GetTactGame();
        if ((*hit)[1] >= 0 && Health(*soldier) != (*hit)[1]) return true;
        const int32_t tick = keepRunning();
        if ((*hit)[0] < 0) (*hit)[0] = tick;
        (*hit)[1] = Health(*soldier);
        // Another soldier selected again after every other pause, so that
        // the selection the hit brings shows.
        if (TactGame::GetSelection()->IsSelected(soldier->id))
            TactGame::GetUnitMng()->SelectUnitBySlot(soldier->slot == 0 ? 1 : 0, false, false, false);
        return tick - (*hit)[0] > kUnderFireTicks || !battle;
    });
    Frames(screen, 2);
    screen.Then([&, hit] {
        ASSERT_NE(Health(*soldier), (*hit)[1]) << "no enemy hit the soldier";
        EXPECT_FALSE(TactGame::GetTactGame()->running) << "the battle goes on under fire";
        EXPECT_TRUE(TactGame::GetSelection()->IsSelected(soldier->id)) << "the soldier hit is not selected";
    });
    screen.Quit();
    EXPECT_EQ(PlayOnANewProfile(screen, manager), 0);
}

}  // namespace
