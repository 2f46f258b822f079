#include "StratGameLib/script/StratBindings.h"

void BindMissionClasses(lua_State*) {}
