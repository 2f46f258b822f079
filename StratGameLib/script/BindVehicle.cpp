#include "StratGameLib/script/StratBindings.h"

void BindVehicleClasses(lua_State*) {}
