#include "StratGameLib/script/StratBindings.h"

void BindGlobeClasses(lua_State*) {}
