/*
 * Maps negative material ids to texture handles and binds or unbinds the texture around a draw.
 * AddMaterial appends a slot and returns its id; TextureOf turns an id back into a handle for the
 * apply, unapply and texture queries.
 */
#include "jrxkit/core/services/DummyMaterialManager.h"

#include "jrxkit/core/render/textures/TextureManager.h"

namespace jrx {

int CDummyMaterialManager::AddMaterial(int texture)
{
    materials.push_back(texture);
    // The size already counts the new slot: slot 0 gets -1 - 1 = -2, slot 1 gets -3.
    return -int(materials.size()) - 1;
}

int CDummyMaterialManager::TextureOf(int id) const
{
    // Widened first, since negating the lowest int would overflow. Id 0 gives slot -2 and is
    // refused.
    const int64_t slot = -int64_t(id) - 2;
    return slot >= 0 && slot < int64_t(materials.size()) ? materials[size_t(slot)] : -1;
}

const void* CDummyMaterialManager::GetMaterialRecordData(int id) const
{
    const int64_t slot = -int64_t(id) - 2;
    // The pointer is good only until the next AddMaterial, which may move the vector's storage.
    return slot >= 0 && slot < int64_t(materials.size()) ? &materials[size_t(slot)] : nullptr;
}

int CDummyMaterialManager::GetTextureCount(int id) const
{
    return TextureOf(id) >= 0 ? 1 : 0;
}

int CDummyMaterialManager::GetTextureName(int id, int index) const
{
    return index == 0 ? TextureOf(id) : -1;
}

int CDummyMaterialManager::ApplyMaterial(int id, int, int& mask, int32_t (&unitSets)[16], AttributeBindingList&)
{
    const int texture = TextureOf(id);
    if (texture >= 0 && textures)
        textures->UploadTexture(texture);
    unitSets[0] = 0;
    mask |= 4 | 2;
    return 0;
}

void CDummyMaterialManager::UnapplyMaterial(int id, int)
{
    // The bound texture would otherwise stay on unit 0 for the next draw.
    const int texture = TextureOf(id);
    if (texture >= 0 && textures)
        textures->UnbindTexture(texture);
}

}  // namespace jrx
