#pragma once
// Stand-in for the unit models of the battle windows, until the equipment
// window's unit model cache exists; the landed stand-in in StratGameLib is out of
// the tactical game's reach. Records its life and its emptying.
#include "TactGameLib/services/StandInManager.h"

class CUnitModelCache : public CStandInManager {
public:
    CUnitModelCache() : CStandInManager("UnitModelCache") {}
    void Empty() { Call("Empty"); }
};
