/*
 * Keeps named materials in a slot table and finds them by comparing names slot by slot, so adding
 * a known name returns the id it already has. Reading parses one block at a time and registers it
 * through AddMaterial at its closing keyword, noting the id in loadedIds. Models then raise and
 * lower refCount, and PurgeLoadedMaterials or RemoveUnusedMaterials takes out records whose count
 * is zero. Both go through Remove, which hands the texture back before the record is deleted.
 */
#include "jrxkit/core/models/DummyMaterialManager.h"

#include <algorithm>

#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace jrx {

namespace {

// The values are one-based positions in kDummyMaterialNames: "MATERIAL" comes first and is 1,
// "TEXTURE" is fourth and is 4. A new keyword has to go into both lists at the same place, or the
// reader and writer mix up keywords.
enum EDummyMaterialKeyword {
    kDummyMaterial = 1,
    kDummyEndOfMaterialList,
    kDummyEndOfMaterial,
    kDummyTexture,
    kDummyFileName,
    kDummyUWrap,
    kDummyVWrap,
    kDummyEndOfTexture,
    kDummyAmbientColor,
    kDummyDiffuseColor,
    kDummySpecularColor,
    kDummySelfIllumColor,
    kDummySpecularLevel,
};
const char* const kDummyMaterialNames[] = {
    "MATERIAL",       "END_OF_MATERIAL_LIST", "END_OF_MATERIAL", "TEXTURE",       "FILE_NAME",      "U_WRAP",
    "V_WRAP",         "END_OF_TEXTURE",       "AMBIENT_COLOR",   "DIFFUSE_COLOR", "SPECULAR_COLOR", "SELF_ILLUM_COLOR",
    "SPECULAR_LEVEL",
};
// The table is the same for every stream, which only ever installs it whole.
SKeywordTable gDummyMaterialKeywords(kDummyMaterialNames);

template <class Stream>
void InstallDummyMaterialKeywords(Stream& stream)
{
    gDummyMaterialKeywords.InstallEx(stream);
}

}  // namespace

CDummyMaterialManager::CDummyMaterialManager(CTextureManager* textures) : textures(textures), records(kInitialSlots)
{
    // It has to be the first record added, so that it takes slot 0 and with it id -2.
    auto* empty = new SDummyMatRecord;
    empty->name = "empty material";
    records.Add(empty);
}

CDummyMaterialManager::~CDummyMaterialManager()
{
    // Gives the textures of unreferenced materials back, so the borrowed texture manager must
    // still exist at this point. The loop below then deletes the remaining records, slot 0 among
    // them.
    RemoveUnusedMaterials();
    for (uint32_t slot = 0; slot < records.GetSlotCount(); ++slot) delete records.Detach(slot);
}

int CDummyMaterialManager::AddMaterial(const char* name, const char* textureFileName)
{
    for (uint32_t slot = 0; slot < records.GetSlotCount(); ++slot) {
        const SDummyMatRecord* record = records.GetSlot(slot);
        // Slot n maps to id -(n + 2), so slot 5 gives -7, and SlotOf(-7) gives 5 again. This
        // return comes before any texture is loaded, so textureFileName is ignored for a known
        // name.
        if (record && record->name == (name ? name : "")) return -int(slot) - 2;
    }
    if (records.GetUsedCount() >= records.GetSlotCount()) {
        // The table grows only when full, from 200 to 210 and so on. At 3,000 slots the minimum
        // equals the present count, which the next line takes as the sign that no room is left.
        const uint32_t grown = std::min(records.GetSlotCount() + kGrowth, kMaxSlots);
        if (grown == records.GetSlotCount() || records.Resize(grown) != 0) return -1;
    }
    auto* record = new SDummyMatRecord;
    record->name = name;
    if (textureFileName && *textureFileName && textures)
        record->texture = textures->LoadTextureDefault(textureFileName);
    return -int(records.Add(record).index) - 2;
}

// The id test comes first because SlotOf turns -1 or a positive id into a huge slot number: -1
// becomes 4294967295.
bool CDummyMaterialManager::IsMaterialId(int id) const { return id <= -2 && records.GetSlot(SlotOf(id)) != nullptr; }

const CDummyMaterialManager::SDummyMatRecord* CDummyMaterialManager::GetMaterial(int id) const
{
    const uint32_t slot = SlotOf(id);
    return records.IsUsed(slot) ? records.GetSlot(slot) : nullptr;
}

bool CDummyMaterialManager::AddRefMaterial(int id)
{
    const uint32_t slot = SlotOf(id);
    if (!records.IsUsed(slot)) return false;
    ++records.GetSlot(slot)->refCount;
    return true;
}

bool CDummyMaterialManager::ReleaseMaterial(int id, bool deleteWhenUnused)
{
    if (id > -2) return false;
    SDummyMatRecord* record = records.GetSlot(SlotOf(id));
    if (!record) return false;
    --record->refCount;
    // A count of zero alone does not remove a material. DummyModel releases with deleteWhenUnused
    // false, so its materials stay registered, textures included, until a purge.
    if (record->refCount == 0 && id != -2 && deleteWhenUnused) Remove(SlotOf(id));
    return true;
}

void CDummyMaterialManager::Remove(uint32_t slot)
{
    SDummyMatRecord* record = records.Detach(slot);
    // Only the texture reference is given back here. Ids equal to this slot's stay in loadedIds,
    // and later lookups find the slot empty unless a new material has taken it.
    if (record && record->texture >= 0 && textures) textures->Release(record->texture, false);
    delete record;
}

bool CDummyMaterialManager::PurgeLoadedMaterials()
{
    bool removed = false;
    std::vector<int32_t> seen;
    for (const int32_t id : loadedIds) {
        // An id occurs more than once when lists read since the last purge name the same material
        // again; it is handled once.
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        // loadedIds can hold -1, noted when the table was full, and this test skips it.
        const SDummyMatRecord* record = id <= -2 ? records.GetSlot(SlotOf(id)) : nullptr;
        if (record && record->refCount == 0) {
            Remove(SlotOf(id));
            removed = true;
        }
    }
    loadedIds.clear();
    return removed;
}

void CDummyMaterialManager::RemoveUnusedMaterials()
{
    // Starts at slot 1 so that the empty material survives even with a count of zero.
    for (uint32_t slot = 1; slot < records.GetSlotCount(); ++slot) {
        const SDummyMatRecord* record = records.GetSlot(slot);
        if (record && record->refCount == 0) Remove(slot);
    }
}

int CDummyMaterialManager::ApplyMaterial(int id, int, int& mask, int32_t (&unitSets)[16], AttributeBindingList&)
{
    mask |= 4;
    const SDummyMatRecord* record = id <= -2 ? records.GetSlot(SlotOf(id)) : nullptr;
    if (record && record->texture >= 0 && textures) {
        textures->UploadTexture(record->texture);
        unitSets[0] = 0;
        mask |= 2;
    }
    return 0;
}

int CDummyMaterialManager::ReadTexture(CLoadStream& stream, tvk::CString& fileName)
{
    // The number after TEXTURE is read only to move past it, since a material has one texture. If
    // a block has several TEXTURE items, the last file name read wins.
    stream.ReadInt();
    for (;;) {
        switch (stream.ReadKeyword()) {
        case kDummyFileName: {
            // A missing or empty name leaves the material without texture.
            const char* token = stream.ReadString();
            fileName = token ? token : "";
            break;
        }
        case kDummyUWrap:
        case kDummyVWrap: break;
        case kDummyEndOfTexture: return 0;
        default: return -1;
        }
    }
}

int CDummyMaterialManager::ReadMaterial(CLoadStream& stream, const char* name)
{
    // The name lives in the stream's token buffer, which the next read reuses.
    const tvk::CString materialName(name);
    tvk::CString textureFileName;
    for (;;) {
        float ignored[3];
        switch (stream.ReadKeyword()) {
        case kDummyTexture:
            if (ReadTexture(stream, textureFileName) != 0) return -1;
            break;
        case kDummyAmbientColor:
        case kDummyDiffuseColor:
        case kDummySpecularColor:
        // The three values must still be consumed, or the next ReadKeyword would meet a number and
        // the list would fail.
        case kDummySelfIllumColor: stream.ReadFloats(ignored, 3); break;
        case kDummySpecularLevel: stream.ReadFloat(); break;
        case kDummyEndOfMaterial:
            // Registering waits for the closing keyword, so a block that breaks off adds no
            // material. One id is appended per block, even a repeated id or the -1 of a full
            // table, which keeps loadedIds in step with the order of the blocks.
            loadedIds.push_back(AddMaterial(materialName.CStr(), textureFileName.CStr()));
            return 0;
        default: return -1;
        }
    }
}

int CDummyMaterialManager::ReadMaterialList(CLoadStream& stream)
{
    InstallDummyMaterialKeywords(stream);
    int keyword;
    while ((keyword = stream.ReadKeyword()) == kDummyMaterial) {
        // The written position is dropped; the order of the blocks decides the position.
        stream.ReadInt();
        const char* name = stream.ReadString();
        if (!name || ReadMaterial(stream, name) != 0) return -1;
    }
    return keyword == kDummyEndOfMaterialList ? 0 : -1;
}

int CDummyMaterialManager::WriteMaterialList(CSaveStream& stream, std::vector<int32_t>& ids)
{
    InstallDummyMaterialKeywords(stream);
    std::vector<int32_t> listed;
    for (int32_t& id : ids) {
        auto found = std::find(listed.begin(), listed.end(), id);
        if (found == listed.end()) found = listed.insert(listed.end(), id);
        // Replaces the id by its list position: ids {-5, -3, -5} give listed {-5, -3} and become
        // {0, 1, 0}. The iterator stays usable after an insertion because insert returns a fresh
        // one.
        id = int32_t(found - listed.begin());
    }
    stream.IndentIn();
    for (size_t position = 0; position < listed.size(); ++position) {
        const SDummyMatRecord* record = records.At(SlotOf(listed[position]));
        if (!record) continue;
        stream.WriteKeyword(kDummyMaterial);
        stream.WriteInt(int(position));
        stream.WriteQuoted(record->name.CStr());
        stream.EndLine();
        if (record->texture >= 0 && textures) {
            stream.WriteKeyword(kDummyTexture);
            stream.WriteInt(0);
            stream.EndLine();
            stream.IndentIn();
            stream.WriteKeyword(kDummyFileName);
            const char* fileName = textures->GetFileName(record->texture);
            stream.WriteQuoted(fileName ? fileName : "");
            stream.EndLine();
            stream.IndentOut();
            stream.WriteKeywordLine(kDummyEndOfTexture);
        }
        stream.WriteKeywordLine(kDummyEndOfMaterial);
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kDummyEndOfMaterialList);
    return 0;
}

}  // namespace jrx
