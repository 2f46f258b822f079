#pragma once
// Stand-in for the battle's map areas (map areas: "Render pass, placement
// services, map areas and cursor actions", which replaces this header). It
// records its life and the battle's calls (StandInManager.h).
#include <string>

#include "TactGameLib/services/StandInManager.h"

class AreasManager : public CStandInManager {
public:
    AreasManager() : CStandInManager("AreasMng") {}
    void Rebuild() { Call("Rebuild"); }
    // Reads the map's areas file; 0.
    int LoadAreaFile(const char* path)
    {
        Call((std::string("LoadAreaFile ") + path).c_str());
        return 0;
    }
};
