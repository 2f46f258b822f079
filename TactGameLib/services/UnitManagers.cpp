/*
 * Logs unit manager operations under the prefix "UnitMng" and changes no unit, so their only
 * effect is a line in the call list while recording is on.
 */
#include "TactGameLib/services/UnitManagers.h"

#include <string>

#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/services/UnitComponents.h"
#include "VyxLib/items/Inventory.h"

namespace unitstandin {
namespace {

void Call(const std::string& what)
{
    if (tactstandin::IsRecording()) tactstandin::Record("UnitMng " + what);
}

}  // namespace

void RefreshModels() { Call("RefreshModels"); }
void RefreshAfterLevelChange() { Call("RefreshAfterLevelChange"); }
void ReplanAfterMapChange() { Call("ReplanAfterMapChange"); }

}  // namespace unitstandin
