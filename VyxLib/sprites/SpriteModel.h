#pragma once
// Sprite models: a TGA picture shown as a flat quad in the plane z = 0 whose
// size in model units is the picture's size in pixels (loading screens,
// diplomacy backgrounds, the minimap's level pictures and their copies
// turned by 90 degrees). The picture goes into a power-of-two canvas, the
// texture of a material of its own; the rest of the canvas is cleared and
// the quad's texture coordinates stay within the picture. Resources come
// from the scene services' managers (the main window's). Main thread only.
#include <memory>

#include "VyxLib/sprites/MeshBuildDesc.h"

namespace jrx {
class Model;
class RawImageBase;
}  // namespace jrx

// A new model named after `file` (the caller releases it through the model
// manager), or null, silently, when the picture cannot be read or its
// material gets no texture. Every caller passes flipX false and flipY
// true. rotate90 == 1 shows the picture turned by 90 degrees; its texture
// is registered as "90" followed by the file name.
jrx::Model* CreateSpriteModel(const char* file, bool flipX, bool flipY, int rotate90);

// The picture of a TGA file copied into the top-left corner of a cleared
// canvas of the smallest powers of two (at least 2) that hold it, or null
// for a file that is no readable TGA picture or whose canvas would pass
// the image size limit. `width` and `height` get the picture's size.
std::unique_ptr<jrx::RawImageBase> LoadSpriteImage(const char* file, int& width, int& height);
// The same turned by 90 degrees: the picture pixel in column x of row y goes
// to column y of row (picture width - 1 - x); `width` and `height` are the
// turned picture's (the picture's height and width).
std::unique_ptr<jrx::RawImageBase> LoadSpriteImageRotated(const char* file, int& width, int& height);

// A one-quad description drawn with a new material (effect "general", the
// canvas `image` in slot 0 under the name `textureName`, immutable, no
// mipmaps, modulated, flags 2). A width or height of 0 takes the texture's.
// A flip mirrors the quad on its axis. Null when the material's texture
// gets no id.
std::unique_ptr<SMeshBuildDesc> BuildSpriteMeshDesc(const char* textureName, std::unique_ptr<jrx::RawImageBase> image,
                                                    float x, float y, float width, float height, bool flipX, bool flipY,
                                                    float sMin, float sMax, float tMin, float tMax);
