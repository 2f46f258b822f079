#include "StratGameLib/script/StratBindings.h"

void BindMessageClasses(lua_State*) {}
