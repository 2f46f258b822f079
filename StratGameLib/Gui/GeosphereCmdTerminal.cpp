/*
 * Binds the words typed into the strategic console to methods and carries out those that concern
 * entities, factions, drawing, cameras and the main window. One table holds each word with its
 * argument pattern, help text and method; rows marked S run methods inherited from the parent
 * console, rows marked G those defined here. The constructor registers the table, and a command
 * then receives its argument count and values. Commands that lack their text argument or the game
 * object they work on answer kRefused, while the two window commands answer kHandled even without
 * a window. The camera commands only leave limits in the game for the windows to pick up.
 */
#include "StratGameLib/Gui/GeosphereCmdTerminal.h"

#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace {

using G = CGeosphereCmdTerminal;
using S = CStratCmdTerminal;

// Null when there is no application object or it has no main window; both callers test for it.
DesktopWnd* MainWindow()
{
    BasicApp* app = BasicApp::GetApp();
    return app ? app->GetMainWindow() : nullptr;
}

}  // namespace

// The help texts are shown as they stand, the unclosed parenthesis of
// "resolution" too.
const TStratCmdRow<CGeosphereCmdTerminal> CGeosphereCmdTerminal::kRows[23] = {
    {"resource_all", "", "All resources", &S::resource_all},
    {"resource_avail_all", "", "All resources available", &S::resource_avail_all},
    {"full_store", "", "", &S::full_store},
    {"flood", "f", "", &S::flood},
    {"research_all", "", "", &S::research_all},
    {"train_all", "", "", &S::train_all},
    {"meeting", "s", "", &S::meeting},
    {"trigger", "s", "Enables specifies trigger", &S::trigger},
    {"entity", "s", "Enables specified entity", &S::entity},
    {"entity_info", "s", "Entity information", &G::entity_info},
    {"mission_gate_excav", "", "", &S::mission_gate_excav},
    {"mission_chitan", "", "", &S::mission_chitan},
    {"mission_rescue_veskaran", "", "", &S::mission_rescue_veskaran},
    {"mission_multiphase", "", "", &S::mission_multiphase},
    {"add_unit", "s", "Prida novou jednotku.", &S::add_unit},
    {"meeting_forever", "", "", &S::meeting_forever},
    {"status", "s", "", &G::status},
    {"wireframe", "", "Flips wireframe drawing mode", &G::wireframe},
    {"resolution", "ii", "change desktop resolution (width/height", &G::resolution},
    {"equip_fov", "ff", "changes fov limits of equipment camera (min, max)", &G::equip_fov},
    {"vyx_fov", "ff", "changes fov limits of equipment vyx camera (min, max)", &G::vyx_fov},
    {"compose_fov", "ff", "changes fov limits of compose weapon camera (min, max)", &G::compose_fov},
    // A pointer to the virtual member: a derived console's video_mode runs.
    {"video_mode", "iii", "width height refresh", &G::video_mode},
};

CGeosphereCmdTerminal::CGeosphereCmdTerminal() { RegisterRows(this, kRows); }

int CGeosphereCmdTerminal::entity_info(int count, CmdArgValue* values)
{
    const char* name = count >= 1 ? StringOf(values[0]) : nullptr;
    const CEntityManager* entities = GEntityManager();
    // The text is checked together with the manager because the count may be 0 and StringOf may
    // yield no text; the calls below need both.
    if (!name || !entities) return kRefused;
    Printf("%s", entities->IsActive(name) ? kEntityActive : kEntityInactive);
    // Printed in addition to the state above, so a pending entity gives two messages.
    if (entities->IsPending(name)) Printf("%s", kTriggerCounting);
    return kHandled;
}

int CGeosphereCmdTerminal::status(int count, CmdArgValue* values)
{
    const char* name = count >= 1 ? StringOf(values[0]) : nullptr;
    CFractions* fractions = GFractions();
    if (!name || !fractions) return kRefused;
    // The typed name is looked up in the faction table, and the side found there selects the
    // fraction whose relationship status is printed. An unknown name still answers kHandled, with
    // no output; only a missing argument or missing fractions refuse.
    const CFactionList* factions = GetFactionList();
    const SubFaction* faction = factions ? factions->Find(name) : nullptr;
    // The fraction lookup knows the sides 0 to 9 only.
    if (!faction || !IsGameSide(faction->side)) return kHandled;
    // A fraction without a current status prints nothing.
    if (const SubRelationshipstatus* current = fractions->GetFraction(faction->side).GetRelationshipStatus())
        Printf("%s", current->name.CStr());
    return kHandled;
}

int CGeosphereCmdTerminal::wireframe(int, CmdArgValue*)
{
    CGeosphereScene* scene = GGeosphereScene();
    if (!scene) return kRefused;
    scene->ToggleWireframe();
    return kHandled;
}

// The count is not looked at: the body relies on the row's "ii" pattern for two whole numbers,
// width then height, so pattern and body must change together.
int CGeosphereCmdTerminal::resolution(int, CmdArgValue* values)
{
    // Resize's force flag is what leaves an unchanged size alone.
    if (DesktopWnd* window = MainWindow()) window->Resize(values[0].GetInt(), values[1].GetInt(), true);
    return kHandled;
}

int CGeosphereCmdTerminal::SetFov(ECameraFovOverride camera, const CmdArgValue* values)
{
    CStratGame* game = GStratGame();
    if (!game) return kRefused;
    // A reference into the game, so the limits outlast this call and can be set while the window
    // concerned is closed. A second command for the same camera overwrites the first.
    SCameraFovOverride& fov = game->GetFovOverride(camera);
    fov.pending = true;
    fov.minimum = values[0].GetFloat();
    fov.maximum = values[1].GetFloat();
    return kHandled;
}

// The three camera commands differ only in the override they select; each relies on its "ff"
// pattern for the minimum and then the maximum.
int CGeosphereCmdTerminal::equip_fov(int, CmdArgValue* values) { return SetFov(cfoEquipment, values); }

int CGeosphereCmdTerminal::vyx_fov(int, CmdArgValue* values) { return SetFov(cfoVyx, values); }

int CGeosphereCmdTerminal::compose_fov(int, CmdArgValue* values) { return SetFov(cfoCompose, values); }

// This version applies the class's fixed width, height and refresh rate and does not read the
// values passed in. A derived console changes that by overriding the method, with no new table
// row.
int CGeosphereCmdTerminal::video_mode(int, CmdArgValue*)
{
    if (DesktopWnd* window = MainWindow()) window->ChangeResolution(kVideoWidth, kVideoHeight, kVideoRefresh, true);
    return kHandled;
}
