#pragma once
// The models, skeleton and textures of the demo scene ("Scenes/Demo/"),
// made with the engine's own writers: the ground, a crate, and the skinned
// stalk with the skeleton that sways it; the textures are TGA images drawn
// in code. The scene file, its camera flight and its particle effect are
// written by hand in content/ and name these files. Also the units'
// situation videos: a quad per video, "<folder>/<situation><n>.txt", showing
// a short clip through a video texture.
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

// The situation videos of the start characters' and the armours' folders:
// variant 1 of "Idle" and "Speech" (the situation table gives both one
// alternative), each a quad showing a looping clip of its own colour. The
// textures are the clips ("<situation>1.ogv", 32 x 32 Theora, eight frames)
// and their video texture descriptions ("<situation>1.video"); a clip the
// encoder refuses has no bytes.
std::vector<SContentFile> MakeUnitVideoTextures();
std::vector<SContentFile> MakeUnitVideoModels(CContentManagers& managers);
// The videos of the cinematics window, each a 64 x 48 Theora clip at 8
// frames a second played once, with its video texture description
// ("<name>.video"), and the interface models "<name>.txt" showing each on a
// 1280 x 960 quad, all in "Interface/Models/Cinematics/": the intro (100
// frames) and the won and lost campaign's outros ("Outro_good",
// "Outro_bad", 48 frames).
std::vector<SContentFile> MakeCinematicVideos();
std::vector<SContentFile> MakeCinematicModels(CContentManagers& managers);

// An interface picture: a width x height quad from the origin showing
// `texture` in every visual state, written as the interface model `model`;
// a blended one lets what lies beneath show through its clear pixels.
struct SInterfacePicture {
    std::string model;
    std::string texture;
    float width, height;
    bool blended = false;
};
std::vector<SContentFile> MakeInterfacePictureModels(CContentManagers& managers,
                                                     const std::vector<SInterfacePicture>& pictures);

// The battle window's overlay icons (the minimap's marks, the sniper menu's
// body pictures): their pictures, then their interface models.
std::vector<SContentFile> MakeTacticalIconTextures();
std::vector<SContentFile> MakeTacticalIconModels(CContentManagers& managers);
// The video folders the unit tables name, and the situations with videos.
inline constexpr const char* kUnitVideoFolders[] = {"Units/Videos", "Units/Videos/Rookie", "Units/Videos/Scholar",
                                                    "Units/Videos/Robot"};
inline constexpr const char* kVideoSituations[] = {"Idle", "Speech"};

// Where the scene's files live.
inline constexpr char kGroundModel[] = "Scenes/Demo/Ground.mdl";
inline constexpr char kCrateModel[] = "Scenes/Demo/Crate.mdl";
inline constexpr char kStalkModel[] = "Scenes/Demo/Stalk.mdl";
inline constexpr char kStalkSkeleton[] = "Scenes/Demo/Stalk.skl";

}  // namespace contentgen
