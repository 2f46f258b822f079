#include "StratGameLib/script/StratBindings.h"

void BindDatabaseLists(lua_State*) {}
