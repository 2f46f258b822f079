/*
 * Loads a TGA picture, copies it plain or turned into a cleared power-of-two canvas, registers
 * that canvas as the texture of a new material and builds a two-triangle quad for it.
 * CreateSpriteModel runs the whole chain: LoadCanvas yields the canvas and the picture's size,
 * their ratio gives the texture coordinate limits, BuildSpriteMeshDesc takes the canvas over and
 * describes the mesh, and CreateModelFromDesc makes the model. A failure on the way comes back as
 * null. Nothing is kept here between calls; materials and textures live in the scene services'
 * managers.
 */
#include "VyxLib/sprites/SpriteModel.h"

#include <cstring>
#include <string>

#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace {

constexpr const char* kSpriteMeshName = "DFAPXCVUQRST00000000_Mesh";
constexpr uint32_t kSpriteMaterialFlags = 2;
// Indices into the corner array of BuildSpriteMeshDesc; both triangles share the diagonal from
// corner 0 to corner 2 and run around the quad in the same sense.
constexpr int kQuadTriangles[2][3] = {{0, 1, 2}, {2, 3, 0}};

// Doubles from 2 until the side fits: 100 gives 128, 128 stays 128, and 0 or 1 still gives 2.
int CanvasSide(int side)
{
    int canvas = 2;
    while (canvas < side) canvas *= 2;
    return canvas;
}

// A cleared canvas for a picture of `width` x `height` in `picture`'s
// pixel format; null past the image size limit.
std::unique_ptr<jrx::RawImageBase> MakeCanvas(const jrx::RawImageBase& picture, int width, int height)
{
    auto canvas = std::make_unique<jrx::RawImageBase>();
    // Tested before CanvasSide runs, so its doubling starts from a bounded side and cannot
    // overflow.
    if (width > jrx::kMaxImageSize || height > jrx::kMaxImageSize) return nullptr;
    // The pixel layout comes from the picture because the copies below move raw bytes without
    // converting them.
    if (canvas->Create(CanvasSide(width), CanvasSide(height), 1, picture.components, picture.bitsPerPixel / 8,
                       picture.packed, picture.type, 0, picture.format, picture.internalFormat, false, false,
                       false) != 0)
        return nullptr;
    return canvas;
}

// The TGA picture of `file`, or null.
std::unique_ptr<jrx::TgaImage> LoadPicture(const char* file)
{
    auto picture = std::make_unique<jrx::TgaImage>();
    // CopyTurned moves whole bytes per pixel, so a depth that is no multiple of 8 is refused here.
    if (picture->LoadAnySize(file) != 0 || !picture->data || picture->bitsPerPixel % 8 != 0) return nullptr;
    return picture;
}

// Row i of the picture to row i of the canvas.
void CopyRows(const jrx::RawImageBase& picture, jrx::RawImageBase& canvas)
{
    // Each image steps by its own pitch, as the canvas is often wider: with unpadded 4-byte pixels
    // a 100-pixel row has 400 bytes and its canvas row 512. The rest of the canvas row stays
    // cleared.
    for (int row = 0; row < picture.height; ++row)
        std::memcpy(canvas.data.get() + size_t(row) * canvas.pitch, picture.data.get() + size_t(row) * picture.pitch,
                    picture.pitch);
}

// The pixel in column x of row y to column y of row (width - 1 - x).
void CopyTurned(const jrx::RawImageBase& picture, jrx::RawImageBase& canvas)
{
    const size_t pixelBytes = size_t(picture.bitsPerPixel / 8);
    // In a picture 3 wide and 2 high, the pixel at column 2 of row 0 lands in column 0 of row 0,
    // and the one at column 0 of row 1 in column 1 of row 2. The canvas must therefore be made for
    // the swapped size.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(canvas.data.get() + size_t(picture.width - 1 - x) * canvas.pitch + size_t(y) * pixelBytes,
                        picture.data.get() + size_t(y) * picture.pitch + size_t(x) * pixelBytes, pixelBytes);
}

std::unique_ptr<jrx::RawImageBase> LoadCanvas(const char* file, bool turned, int& width, int& height)
{
    const std::unique_ptr<jrx::TgaImage> picture = LoadPicture(file);
    if (!picture) return nullptr;
    // The size is handed out before the canvas exists, so it can be set even when null is
    // returned; without a picture it stays untouched. A 3 x 2 picture turned reports 2 x 3.
    width = turned ? picture->height : picture->width;
    height = turned ? picture->width : picture->height;
    std::unique_ptr<jrx::RawImageBase> canvas = MakeCanvas(*picture, width, height);
    if (!canvas) return nullptr;
    if (turned)
        CopyTurned(*picture, *canvas);
    else
        CopyRows(*picture, *canvas);
    return canvas;
}

}  // namespace

std::unique_ptr<jrx::RawImageBase> LoadSpriteImage(const char* file, int& width, int& height)
{
    return LoadCanvas(file, false, width, height);
}

std::unique_ptr<jrx::RawImageBase> LoadSpriteImageRotated(const char* file, int& width, int& height)
{
    return LoadCanvas(file, true, width, height);
}

std::unique_ptr<SMeshBuildDesc> BuildSpriteMeshDesc(const char* textureName, std::unique_ptr<jrx::RawImageBase> image,
                                                    float x, float y, float width, float height, bool flipX, bool flipY,
                                                    float sMin, float sMax, float tMin, float tMax)
{
    const jrx::SSceneServices services = jrx::GetSceneServices();
    if (!services.materials) return nullptr;
    jrx::CTextureManager* textures = services.materials->GetTextureManager();
    jrx::CMaterialDesc material(textures, services.programs);
    material.flags |= kSpriteMaterialFlags;
    material.twoSided = 0;
    material.blendMode = 0;
    if (services.programs) {
        const int general = services.programs->GetEffectId("general");
        if (general >= 0) material.AddEffect(general, false);
    }
    jrx::STexDesc& slot = material.Texture(0);
    slot.fileName = textureName ? textureName : "";
    // The canvas passes to the material here; the size fallback below reads the texture record
    // instead.
    slot.image = std::move(image);
    slot.keepMode = jrx::kmImmutable;
    slot.mipmaps = false;
    slot.envMode = 1;  // modulate
    material.textureCount = 1;

    auto desc = std::make_unique<SMeshBuildDesc>();
    desc->materialId = services.materials->AddMaterial(material);
    const int texture = services.materials->GetTextureName(desc->materialId, 0);
    const jrx::CTextureManager::STexture* record = texture >= 0 && textures ? textures->GetTexture(texture) : nullptr;
    if (!record) return nullptr;
    // Must come before the flips, which use the final size as their origin.
    if (width == 0.0f) width = float(record->width);
    if (height == 0.0f) height = float(record->height);
    // A flip starts at the far edge and runs back: width 100 becomes x = 100 and width = -100, so
    // the corners lie at 100 and 0 while sMin stays with the first. The quad covers the same area,
    // mirrored; the passed x is replaced.
    if (flipX) x = width, width = -width;
    if (flipY) y = height, height = -height;

    const float corners[4][4] = {{x, y, sMin, tMin},
                                 {x + width, y, sMax, tMin},
                                 {x + width, y + height, sMax, tMax},
                                 {x, y + height, sMin, tMax}};
    for (const auto& c : corners) {
        auto vertex = std::make_unique<SMeshBuildVertex>();
        vertex->position[0] = c[0], vertex->position[1] = c[1];
        vertex->texCoords[0][0] = c[2], vertex->texCoords[0][1] = c[3];
        desc->vertices.push_back(std::move(vertex));
    }
    // Within this loop corners is one triangle's three indices and hides the array above.
    for (const auto& corners : kQuadTriangles) {
        auto triangle = std::make_unique<SMeshBuildTriangle>();
        for (int i = 0; i < 3; ++i) {
            // A plain pointer into desc->vertices, which owns the vertex; the description must
            // keep its vertices as long as its triangles.
            triangle->vertices[i] = desc->vertices[size_t(corners[i])].get();
            // Ends at 2 for corners 0 and 2 on the shared diagonal and at 1 for the others.
            ++triangle->vertices[i]->useCount;
        }
        desc->triangles.push_back(std::move(triangle));
    }
    desc->meshName = kSpriteMeshName;
    desc->componentCounts[SMeshBuildDesc::kPosition] = 3;
    desc->componentCounts[SMeshBuildDesc::kTexSet0] = 2;
    return desc;
}

jrx::Model* CreateSpriteModel(const char* file, bool flipX, bool flipY, int rotate90)
{
    // Only the value 1 turns the picture; another number shows it plain.
    const bool rotated = rotate90 == 1;
    // The prefix keeps the turned canvas and the plain one of the same file from carrying one
    // texture name.
    const std::string textureName = rotated ? std::string("90") + (file ? file : "") : std::string(file ? file : "");
    int width = 0, height = 0;
    std::unique_ptr<jrx::RawImageBase> canvas =
        rotated ? LoadSpriteImageRotated(file, width, height) : LoadSpriteImage(file, width, height);
    if (!canvas) return nullptr;
    // Keeps the quad off the cleared rest: a 100 x 60 picture in a 128 x 64 canvas gives 0.78125
    // and 0.9375. Has to be read before the canvas is moved away below.
    const float uMax = float(width) / float(canvas->width);
    const float vMax = float(height) / float(canvas->height);
    std::unique_ptr<SMeshBuildDesc> desc =
        BuildSpriteMeshDesc(textureName.c_str(), std::move(canvas), 0.0f, 0.0f, float(width), float(height), flipX,
                            flipY, 0.0f, uMax, 0.0f, vMax);
    if (!desc) return nullptr;
    jrx::Model* model = CreateModelFromDesc(*desc);
    // The plain file name, without the prefix, also for a turned picture.
    if (model) model->SetFileName(file);
    return model;
}
