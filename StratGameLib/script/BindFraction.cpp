#include "StratGameLib/script/StratBindings.h"

void BindFractionClasses(lua_State*) {}
