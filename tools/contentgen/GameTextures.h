#pragma once
// The game's own textures that the scene rendering names: the debug
// effect's texture, the 3D interface's marker texture, the three loading
// pictures (640 x 480, sprite models; the first is also the credits'
// backdrop), the geosphere window's panel pictures (terrains by flood
// level, slot and station icons) and the backdrop of the bars beside the
// GUI on a display of another shape.
#include <string>
#include <vector>

#include "SceneModels.h"
#include "TexturePaint.h"

namespace contentgen {

// Each image is read back through the engine's decoder before it is
// handed out; an empty list when one does not read back.
std::vector<SContentFile> MakeGameTextures();

// The bytes of a width x height 32-bit TGA image painted from `pixel`
// (row 0, y near 0, is the picture's bottom row), read back once; empty when
// it does not read back.
std::string EncodeTga(int width, int height, const PixelFunction& pixel);

inline constexpr char kDebugTexture[] = "Scenes/Textures/debug.dds";
inline constexpr char kGui3dTexture[] = "Game/Textures/3DInterface/Tactical/Gui3D.dds";
// What the bars beside the GUI's 4:3 area show (tiled).
inline constexpr char kBackdropTexture[] = "Interface/Textures/Backdrop.tga";
// "Interface/Textures/Loading/Loading_NN.tga" of picture `number` (from 1).
std::string LoadingPicturePath(int number);
// "Interface/Textures/Globe/Terrain_<terrain>_<flood>.tga", flood 0 to 2.
std::string TerrainPicturePath(const char* terrain, int flood);
// "Interface/Textures/Globe/<kind>_<name>.tga" (kind "Slot" or "Station").
std::string PanelIconPath(const char* kind, const char* name);

}  // namespace contentgen
