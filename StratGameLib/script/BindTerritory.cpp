#include "StratGameLib/script/StratBindings.h"

void BindTerritoryClasses(lua_State*) {}
