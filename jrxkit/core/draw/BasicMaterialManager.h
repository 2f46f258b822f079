#pragma once
// jrx::CBasicMaterialManager: the material interface through which meshes,
// models, scene nodes and GUI controls draw. It applies a material (program,
// parameter values, textures, colour, culling, blending, alpha test), lets
// the caller's drawable draw with the vertex arrays the material needs, and
// restores the engine's default OpenGL state afterwards.
//
// The defaults an apply assumes and every unapply restores: back-face culling
// on, texturing on for unit 0, alpha function GL_GREATER 0.5, blend function
// GL_SRC_ALPHA / GL_ONE_MINUS_SRC_ALPHA, blend equation GL_FUNC_ADD, blend
// colour 0. The colour set by an apply is not restored.
//
// Vertex-array mask bits: 1 always (not read by drawing), 2 texture
// coordinates of set 0, 4 normals, 8 vertex colours, 0x10/0x20/0x40 sets 1-3.
// Unit sets: 16 entries, the texture-coordinate set each texture unit reads,
// -1 for a unit without texture. Draw flags: 2 no texturing, 4 and 0x40 the
// light-map rule, 0x20 no vertex colours, 0x80 white instead of the material
// colour, 0x800 no shader program.
//
// Material ids: 0 is the empty material (draw operations take it as "no
// material"), -1 none.
#include <cstdint>
#include <vector>

#include "jrxkit/core/draw/Drawable.h"

namespace jrx {

class CLoadStream;
class CSaveStream;
class CTextureManager;
struct SOptimizedMesh;

class CBasicMaterialManager {
public:
    virtual ~CBasicMaterialManager() = default;

    virtual int ReadMaterialList(CLoadStream& stream) = 0;
    virtual int WriteMaterialList(CSaveStream& stream, std::vector<int32_t>& ids) = 0;
    // The implementation's record of material `id`, null when not registered.
    virtual const void* GetMaterialRecordData(int id) const = 0;
    // Drops one reference of `id` (false for -1 or an unknown id); with
    // `deleteWhenUnused` a material left without references is removed
    // (implementations may always remove it).
    virtual bool ReleaseMaterial(int id, bool deleteWhenUnused) = 0;
    virtual bool AddRefMaterial(int id) = 0;
    virtual const std::vector<int32_t>& GetLoadedList() const = 0;
    virtual bool PurgeLoadedMaterials() = 0;
    virtual CTextureManager* GetTextureManager() const = 0;

    // Applies the material of `record` (unit sets all -1, mask starting at
    // RecordArrayMask), draws the ranges of the record's list `listIndex`
    // (render mode * 32 + pass) with DrawMeshRanges and unapplies. A record
    // of material 0 draws nothing. `extra` is not read.
    virtual void DrawMeshRecord(const SOptimizedMesh& record, int drawFlags, int listIndex, intptr_t extra);
    // The vertex-array mask an optimized mesh of material `id` starts its
    // apply with: 1 here.
    virtual int RecordArrayMask(int id) const;
    // Material 0: the drawable draws without material (mask 1). Otherwise
    // apply, draw with the material flag set, unapply.
    virtual void DrawWithMaterial(CDrawable& drawable, int drawFlags, int materialId, intptr_t extra);
    // Sets the state of material `id`; `mask` gains the arrays it needs and
    // `unitSets` the set of each unit. Returns 0.
    virtual int ApplyMaterial(int id, int drawFlags, int& mask, int32_t (&unitSets)[16],
                              AttributeBindingList& attributes) = 0;
    // Restores the defaults the apply of (`id`, `drawFlags`) changed.
    virtual void UnapplyMaterial(int id, int drawFlags) = 0;

    virtual void ResumeAnimations(int id) = 0;
    virtual void StopAnimations(int id) = 0;
    virtual void PauseAnimations(int id) = 0;
    virtual bool IsAnimating(int id) const = 0;
    virtual bool SetAnimationPosition(int id, int index, float value) = 0;
    virtual bool SetAnimationLength(int id, int index, float value) = 0;
    virtual bool SetAnimationLoop(int id, int index, bool value) = 0;
    virtual int GetTextureCount(int id) const = 0;
    virtual int GetTextureName(int id, int index) const = 0;
    // 2 blended, 1 alpha-tested, 0 opaque.
    virtual int GetTransparency(int id) const = 0;
    virtual int GetTextureWrap(int id, int index) const = 0;
    virtual int GetBlendMode(int id) const = 0;
    virtual bool GetAlphaTest(int id) const = 0;
    virtual void SetColor(int id, float r, float g, float b, float a) = 0;
    virtual const float* GetColorAddress(int id) const = 0;
    virtual void GetColor(int id, float* colour) const = 0;
    virtual void RemoveUnusedMaterials() = 0;

protected:
    // The drawable draw with the vertex-array mask starting at `mask`: the
    // implementations differ only in where it starts.
    void DrawDrawableFrom(int mask, CDrawable& drawable, int drawFlags, int materialId, intptr_t extra);
};

}  // namespace jrx
