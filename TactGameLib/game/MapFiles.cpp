/*
 * Cuts a configuration path into folder and bare name, then joins these parts into the side files'
 * paths. It works on strings alone and does not look whether the files exist.
 */
#include "TactGameLib/game/MapFiles.h"

namespace {

std::string SideFile(const SMapFiles& files, bool sceneConfig, const char* extension)
{
    std::string path = files.folder.empty() ? std::string() : files.folder + "/";
    if (sceneConfig) path += files.name + "/";
    return path + files.name + "." + extension;
}

}  // namespace

SMapFiles MapFilesOf(const std::string& configPath, bool sceneConfig)
{
    SMapFiles files;
    const size_t slash = configPath.find_last_of("/\\");
    files.folder = slash == std::string::npos ? std::string() : configPath.substr(0, slash);
    files.name = slash == std::string::npos ? configPath : configPath.substr(slash + 1);
    const size_t dot = files.name.find_last_of('.');
    // Only the last dot cuts: "old.town.cfg" leaves "old.town", and a name without a dot stays
    // whole.
    if (dot != std::string::npos) files.name.resize(dot);
    files.areas = SideFile(files, sceneConfig, "arm");
    files.logic = SideFile(files, sceneConfig, "inf");
    files.minimap = SideFile(files, sceneConfig, "tga");
    return files;
}
