#pragma once
// Stand-in for the battle's map areas (map areas: "Render pass, placement
// services, map areas and cursor actions", which replaces this header). It
// records its life and the battle's calls (StandInManager.h).
#include "TactGameLib/services/StandInManager.h"

class AreasManager : public CStandInManager {
public:
    AreasManager() : CStandInManager("AreasMng") {}
    void Rebuild() { Call("Rebuild"); }
};
