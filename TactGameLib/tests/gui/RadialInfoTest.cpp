// The target information panel above a unit: its chance lines, when its
// name and health show, the name's colour state, detection icons with their
// tutorials, and its place over the unit through the camera.
#include "TactGameLib/Gui/RadialInfo.h"
#include "TactGameLib/combat/ThreatSlot.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/gui/BattleWindowFixture.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"

namespace paneltest {
namespace {

TEST(RadialInfoLines, TheChanceLineJoinsTheShownParts)
{
    const auto record = [](bool a, float chanceA, bool target, bool b, float chanceB, int count, bool mark, bool c,
                           float chanceC) {
        // The three parts of a line are each switched on by a flag of their own: planned, direct
        // and collateral. Chances and counts can be set while their flag is off.
        SThreatSlot slot;
        slot.hasPlanned = a, slot.plannedChance = chanceA, slot.plannedTarget = target;
        slot.hasDirect = b, slot.directChance = chanceB, slot.count = count, slot.firstTarget = mark;
        slot.hasCollateral = c, slot.collateralChance = chanceC;
        return slot;
    };
    // Chances are cut, not rounded: 45.7 gives 45%. The planned part stands in square brackets,
    // with inner angle brackets when it does not hit the target, and the collateral part stands in
    // angle brackets. The direct part gets a star for the first target and its count from 2
    // upwards, so a count of 1 gives plain "30%". The last row has values but no flag set, and
    // gives an empty line.
    const struct {
        SThreatSlot slot;
        const char* line;
    } cases[] = {
        {record(true, 45.7f, true, false, 0, 0, false, true, 12.2f), "[45%], <12%>"},
        {record(false, 0, false, true, 30.9f, 3, true, false, 0), "*30%(3)"},
        {record(false, 0, false, true, 30.9f, 1, false, false, 0), "30%"},
        {record(true, 20.0f, false, true, 10.0f, 2, false, true, 5.0f), "[<20%>], 10%(2), <5%>"},
        {record(false, 45.0f, true, false, 30.0f, 3, true, false, 12.0f), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CRadialInfo::ChanceLine(c.slot), c.line) << c.line;
}

class RadialInfoTest : public BattleWindowTest {
protected:
    RadialInfoTest()
    {
        CGameOptions* options = harness.GetManager().GetOptions();
        // Off from the start, so that a name shows for a reason the test has set itself; SetForced
        // turns it on where needed.
        if (options && options->game && options->game->tact) options->game->tact->unitInterfaceForceDisplay = false;
    }
    // The panel of the battle's only shown unit after a frame.
    CRadialInfo& PanelOf(const TactUnit& unit)
    {
        // The panels are brought up to date in a frame, so changes to the battle made before this
        // call are visible in the result. Each call steps one frame.
        Frames(1);
        for (CRadialInfo* panel : window->GetRadialInfos())
            if (panel->GetUnit() == &unit) return *panel;
        ADD_FAILURE() << "no panel for unit " << unit.id;
        return *window->GetRadialInfos().front();
    }
    // Reads the control's own hidden flag, not that of its parents. The control has to exist in
    // the panel.
    static bool Shown(CRadialInfo& panel, const char* name) { return !FindControl(&panel, name)->IsHidden(); }
    void SetForced(bool on)
    {
        CGameOptions* options = harness.GetManager().GetOptions();
        // A failed assertion leaves just this helper; the calling test goes on.
        ASSERT_TRUE(options && options->game && options->game->tact);
        options->game->tact->unitInterfaceForceDisplay = on;
    }
    void LookAt(const jrx::SVec3& eye, const jrx::SVec3& target)
    {
        TactScene& scene = *battle.Game().CreateTactScene();
        // The scene is made when there is none yet, since the camera needs one to be added to.
        if (!scene.GetScene()) scene.CreateScene(false);
        auto* camera = new jrx::SceneCamera;
        camera->LookAt(eye, target, {0.0f, 1.0f, 0.0f});
        ASSERT_GE(scene.AddCameraAndSelect(camera), 0);
        // The camera is applied before its frustum is updated, so that the frustum follows the new
        // eye and target.
        camera->Apply();
        camera->UpdateFrustum();
    }

    jrx::FakeCameraHost host;
};

TEST_F(RadialInfoTest, TheNameShowsForSeenOrHostileUnitsThatAreSelectedHoveredOrForced)
{
    TactUnit& soldier = battle.AddSoldier(0);
    TactUnit& enemy = battle.AddEnemy();
    // A name needs both a unit that is seen or hostile and a reason: selected, hovered or forced.
    // The plain enemy is hostile but has no reason; the unseen selected soldier has a reason but
    // is neither seen nor hostile. The forced enemy meets both without being seen.
    const struct {
        const char* what;
        TactUnit* unit;
        bool seen, selected, hovered, forced, shown;
    } cases[] = {
        {"plain enemy", &enemy, false, false, false, false, false},
        {"hovered enemy", &enemy, false, false, true, false, true},
        {"selected soldier", &soldier, true, true, false, false, true},
        {"unseen selected soldier", &soldier, false, true, false, false, false},
        {"forced enemy", &enemy, false, false, false, true, true},
        {"forced seen soldier", &soldier, true, false, false, true, true},
    };
    for (const auto& c : cases) {
        // Each case sets all four conditions anew, so nothing carries over from the case before
        // for the same unit.
        battle.SetSeenByPlayer(*c.unit, 1, c.seen);
        battle.Select(c.selected ? std::initializer_list<TactUnit*>{c.unit} : std::initializer_list<TactUnit*>{});
        battle.Game().hoveredUnitIndex = c.hovered ? c.unit->id : -1;
        SetForced(c.forced);
        CRadialInfo& panel = PanelOf(*c.unit);
        EXPECT_EQ(Shown(panel, "ContainerTargetName"), c.shown) << c.what;
        EXPECT_EQ(Shown(panel, "ControlTargetHealthBar"), c.shown) << c.what;
    }
}

TEST_F(RadialInfoTest, TheColourStateFollowsPointerAndSelection)
{
    TactUnit& enemy = battle.AddEnemy();
    battle.Game().hoveredUnitIndex = enemy.id;
    EXPECT_EQ(PanelOf(enemy).GetLastState(), CRadialInfo::kPointed);
    // The pointer is taken away before the enemy is selected, so that the state can come from the
    // selection alone.
    battle.Game().hoveredUnitIndex = -1;
    TactGame::GetUnitMng()->selectedEnemyId = enemy.id;
    EXPECT_EQ(PanelOf(enemy).GetLastState(), CRadialInfo::kSelected);
    // Forcing keeps the name visible once the selection is gone, which is how the plain state can
    // be reached. With forcing off as well, no reason is left and the state becomes -1.
    SetForced(true);
    TactGame::GetUnitMng()->selectedEnemyId = -1;
    EXPECT_EQ(PanelOf(enemy).GetLastState(), CRadialInfo::kPlain);
    SetForced(false);
    EXPECT_EQ(PanelOf(enemy).GetLastState(), -1) << "not shown";
}

TEST_F(RadialInfoTest, AnEnemyDetectedThroughAnotherSenseShowsItsIconAndHint)
{
    harness.GetManager().GetOptions()->game->tutorial = true;
    // The index of the row for tutorial 21, which is appended first; the row for 22 follows it.
    // Having both lets the queue show which of the two was raised.
    const int hearingRow = int(battle.Data().tutorialWindow.list.size());
    for (int id : {21, 22}) {
        SubTutorialWindow& row = battle.Data().tutorialWindow.list.emplace_back();
        row.name = ("t_detect" + std::to_string(id)).c_str();
        row.tutorialId = id;
    }
    battle.Data().tutorialWindow.OnLoaded(0);
    // Gives detection type 2 a picture, so that the enemy detected through it has an icon to show.
    battle.Data().visibilitytype.list[2].g_iconid = "Interface/Models/Opt/Tactical/Minimap/MinimapDetection.txt";
    TactUnit& enemy = battle.AddEnemy();
    battle.SetSeenByPlayer(enemy, 2);
    CRadialInfo& panel = PanelOf(enemy);
    CGUIWnd* detection = FindControl(&panel, "ContainerDetection");
    EXPECT_FALSE(detection->IsHidden());
    auto* icon = dynamic_cast<CGUIDrawable*>(detection->GetChild(0));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->IsHidden());
    // One sense detects the enemy, so the first icon is used and the second stays hidden.
    EXPECT_TRUE(dynamic_cast<CGUIDrawable*>(detection->GetChild(1))->IsHidden());
    ASSERT_FALSE(tutorials.GetQueue().empty());
    EXPECT_EQ(tutorials.GetQueue().front().templateId, hearingRow) << "hearing is no sight sense: tutorial 21";

    // Type 1 is added while type 2 stays set: being seen is enough to hide the detection icons.
    battle.SetSeenByPlayer(enemy, 1);
    EXPECT_TRUE(FindControl(&PanelOf(enemy), "ContainerDetection")->IsHidden()) << "seen now";
}

TEST_F(RadialInfoTest, ADeadUnitHasNoBarNorIcons)
{
    TactUnit& enemy = battle.AddEnemy();
    // Detected through type 2, which gives a living enemy its icons; the detection stays set after
    // the kill, so their absence comes from the death.
    battle.SetSeenByPlayer(enemy, 2);
    enemy.Kill();
    ASSERT_FALSE(enemy.IsAlive());
    // Hovering gives the name a reason to show, which proves that the panel itself is still in use
    // for a dead unit.
    battle.Game().hoveredUnitIndex = enemy.id;
    CRadialInfo& panel = PanelOf(enemy);
    EXPECT_TRUE(Shown(panel, "ContainerTargetName")) << "hovered";
    EXPECT_FALSE(Shown(panel, "ControlTargetHealthBar"));
    EXPECT_FALSE(Shown(panel, "ContainerDetection"));
}

TEST_F(RadialInfoTest, ThePanelStandsAboveItsUnitAndHidesBehindTheCamera)
{
    TactUnit& enemy = battle.AddEnemy();
    const jrx::SVec3 at = enemy.GetPosition();
    // The eye is 600 to the south and high above, aimed straight at the unit, so the unit falls on
    // the middle of the screen.
    LookAt({at.x, at.y - 600.0f, 1500.0f}, at);
    CRadialInfo& panel = PanelOf(enemy);
    EXPECT_FALSE(panel.IsHidden());
    CGUIWnd* place = FindControl(&panel, "ContainerTargetPlace");
    // Half the width is added because the place is known by its left edge. Whole pixels are used,
    // so the comparison allows a difference of 2.
    const int centre = place->GetAbsoluteX() + dynamic_cast<CGUIDrawable*>(place)->GetWidth() / 2;
    EXPECT_NEAR(centre, window->GetWidth() / 2, 2) << "the camera looks at the unit";
    // Screen y grows downwards, so a smaller value is higher up.
    EXPECT_LT(place->GetAbsoluteY(), window->GetHeight() / 2) << "above the unit's feet";

    // The eye stays where it was but now looks level to the south, while the unit is 600 to the
    // north of it. A projection alone could still give a screen point for it, so the panel has to
    // hide.
    LookAt({at.x, at.y - 600.0f, 1500.0f}, {at.x, at.y - 1200.0f, 1500.0f});
    EXPECT_TRUE(PanelOf(enemy).IsHidden()) << "behind the camera";
}

}  // namespace
}  // namespace paneltest
