#pragma once
// The models, skeleton and textures of the demo scene ("Scenes/Demo/"),
// made with the engine's own writers: the ground, a crate, and the skinned
// stalk with the skeleton that sways it; the textures are TGA images drawn
// in code. The scene file, its camera flight and its particle effect are
// written by hand in content/ and name these files.
#include <string>
#include <vector>

namespace contentgen {

class CContentManagers;

struct SContentFile {
    std::string path;  // below the output folder, "/"-separated
    std::string bytes;
};

// The textures; they are written before the models are made.
std::vector<SContentFile> MakeSceneTextures();
// The models and the skeleton. Their materials load the textures through
// the global file system, which must find the written textures by their
// names.
std::vector<SContentFile> MakeSceneModels(CContentManagers& managers);

// Where the scene's files live.
inline constexpr char kGroundModel[] = "Scenes/Demo/Ground.mdl";
inline constexpr char kCrateModel[] = "Scenes/Demo/Crate.mdl";
inline constexpr char kStalkModel[] = "Scenes/Demo/Stalk.mdl";
inline constexpr char kStalkSkeleton[] = "Scenes/Demo/Stalk.skl";

}  // namespace contentgen
