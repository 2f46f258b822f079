#pragma once
// jrx::CDummyMaterialManager: the material-list manager of dummy models. Its
// materials are only a name and at most one texture, so simple geometry (GUI
// models, sprites, map markers) carries textured materials without shader
// programs, effects or colours. It reads and writes the MATERIAL list with its
// own keyword table, keeping material names and texture file names and
// skipping the colours.
//
// Material ids are -(slot + 2): slot 0 is the built-in "empty material" (id
// -2), which is never removed by a release or a purge; -1 means no material.
// Ids whose slot lies outside the table are a fatal "ErrorArrayPtr" report for
// the record access, AddRefMaterial and WriteMaterialList; ReleaseMaterial and
// IsMaterialId answer false for them. Main thread only.
#include <cstdint>
#include <vector>

#include "jrxkit/core/draw/NullMaterialManager.h"
#include "tvk/array_ptr.h"
#include "tvk/strings/String.h"

namespace jrx {

class CDummyMaterialManager : public CNullMaterialManager {
public:
    struct SDummyMatRecord {
        tvk::CString name;     // the lookup key, compared exactly
        int32_t refCount = 0;  // references held by models
        int32_t texture = -1;  // texture handle, -1 for none
    };

    static constexpr uint32_t kInitialSlots = 200;
    static constexpr uint32_t kGrowth = 10;
    static constexpr uint32_t kMaxSlots = 3000;

    // `textures` is borrowed and may be null (materials then have no texture).
    explicit CDummyMaterialManager(CTextureManager* textures);
    ~CDummyMaterialManager() override;
    CDummyMaterialManager(const CDummyMaterialManager&) = delete;
    CDummyMaterialManager& operator=(const CDummyMaterialManager&) = delete;

    // The id of the material called `name`; a new material loads
    // `textureFileName` (none when empty). An existing name keeps its texture
    // and gets no reference. -1 when all 3,000 slots are in use.
    int AddMaterial(const char* name, const char* textureFileName);
    bool IsMaterialId(int id) const;
    // The record of `id`: null for an empty slot.
    const SDummyMatRecord* GetMaterial(int id) const;

    // MATERIAL blocks with their names and TEXTURE/FILE_NAME items, up to
    // END_OF_MATERIAL_LIST (0); -1 at the first unexpected keyword. The id of
    // every material read is appended to the loaded list, which only
    // PurgeLoadedMaterials empties; materials read before a failure stay.
    int ReadMaterialList(CLoadStream& stream) override;
    // Lists the distinct ids of `ids` in order of first appearance and
    // rewrites `ids` to their list positions. Returns 0.
    int WriteMaterialList(CSaveStream& stream, std::vector<int32_t>& ids) override;
    const void* GetMaterialRecordData(int id) const override { return GetMaterial(id); }
    // Drops one reference; at 0 with `deleteWhenUnused` the material goes
    // (never the empty material).
    bool ReleaseMaterial(int id, bool deleteWhenUnused) override;
    bool AddRefMaterial(int id) override;
    const std::vector<int32_t>& GetLoadedList() const override { return loadedIds; }
    // Removes the materials of the last list read that nobody references and
    // empties the loaded list; true when anything was removed.
    bool PurgeLoadedMaterials() override;
    // Materials are built without a description context.
    CTextureManager* GetTextureManager() const override { return nullptr; }
    // The texture manager the materials load their textures from.
    CTextureManager* GetTextures() const { return textures; }

    // Asks for normals; a textured material binds its texture on the current
    // unit, reads texture-coordinate set 0 there and asks for that set.
    int ApplyMaterial(int id, int drawFlags, int& mask, int32_t (&unitSets)[16],
                      AttributeBindingList& attributes) override;
    // Unapplying, animations, textures, colours: as the null manager.

    // Removes every material except the empty one that nobody references.
    void RemoveUnusedMaterials() override;

private:
    static uint32_t SlotOf(int id) { return uint32_t(-int64_t(id) - 2); }
    int ReadMaterial(CLoadStream& stream, const char* name);
    int ReadTexture(CLoadStream& stream, tvk::CString& fileName);
    void Remove(uint32_t slot);

    CTextureManager* textures;
    tvk::CArrayPtr<SDummyMatRecord> records;
    std::vector<int32_t> loadedIds;
};

}  // namespace jrx
