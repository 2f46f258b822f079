/*
 * Opens the test window on the harness's desktop, keeps pointers to its panels and console, and
 * gives the tests helpers that read the unit panel by control name. A control that is missing
 * reads as empty or not shown. Tests about tutorials call EnableTutorials first; QueuedTutorials
 * then turns the queued row indices back into ids through the same table.
 */
#include "TactGameLib/tests/gui/PanelFixture.h"

#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace paneltest {

PanelTest::PanelTest()
{
    window = new CPanelTestWnd(&harness.GetDesktop());
    panel = window->GetPanel();
    console = window->GetConsole();
    info = panel ? panel->GetInfoPanel() : nullptr;
}

PanelTest::~PanelTest()
{
    // The battle is destroyed before the harness, which was declared ahead of it, so the panel
    // lets go of its unit while the unit still exists.
    if (panel) panel->ClearUnit();
}

CGUIWnd* PanelTest::Control(const char* name) const { return FindControl(panel, name); }

std::string PanelTest::Tooltip(const char* name) const
{
    CGUIWnd* control = Control(name);
    return control ? wndtest::ShownText(*control->GetTooltip()) : "";
}

std::string PanelTest::Picture(const char* name) const
{
    // The cast gives null both for a missing control and for one that is not drawable.
    const auto* control = dynamic_cast<const CGUIDrawable*>(Control(name));
    return control ? control->GetModelName(0) : "";
}

bool PanelTest::IsShown(const char* name) const
{
    const CGUIWnd* control = Control(name);
    return control && !control->IsHidden();
}

std::vector<int> PanelTest::QueuedTutorials() const
{
    std::vector<int> ids;
    const std::vector<SubTutorialWindow>& rows = battle.Data().tutorialWindow.list;
    // An index outside the table becomes -1, so it shows up in a comparison instead of being
    // dropped.
    for (const TutorialInfo& queued : tutorials.GetQueue())
        ids.push_back(queued.templateId >= 0 && size_t(queued.templateId) < rows.size()
                          ? rows[size_t(queued.templateId)].tutorialId
                          : -1);
    return ids;
}

void PanelTest::EnableTutorials()
{
    harness.GetManager().GetOptions()->game->tutorial = true;
    std::vector<SubTutorialWindow>& rows = battle.Data().tutorialWindow.list;
    const struct {
        int id;
        const char* name;
    } raised[] = {{8, "t_delete"},      {26, "t_stance"}, {27, "t_movement"},   {28, "t_attackmode"},
                  {29, "t_weaponmode"}, {30, "t_panel"},  {32, "t_cameramove"}, {88, "t_damagetype"}};
    for (const auto& [id, name] : raised) {
        SubTutorialWindow& row = rows.emplace_back();
        row.name = name;
        row.tutorialId = id;
        row.layer = tlTactical;
    }
    battle.Data().tutorialWindow.OnLoaded(0);
}

}  // namespace paneltest
