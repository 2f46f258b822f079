#include "StratGameLib/script/StratBindings.h"

void BindSlotClasses(lua_State*) {}
