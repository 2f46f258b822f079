#pragma once
// The files beside a battle map's configuration. A components
// configuration "dir/name.cfg" keeps them beside itself ("dir/name.arm"); a
// scene configuration keeps them in the folder named after it
// ("dir/name/name.arm").
#include <string>

struct SMapFiles {
    std::string name;     // the configuration's file name without folder and extension
    std::string folder;   // its folder, "" for none
    std::string areas;    // "arm": the map areas
    std::string logic;    // "inf": the logic-field values
    std::string minimap;  // "tga": the minimap picture
};

// Both separators count; an extension is the text after the last dot of the
// file name.
SMapFiles MapFilesOf(const std::string& configPath, bool sceneConfig);
