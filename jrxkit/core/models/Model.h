#pragma once
// jrx::Model: the full model (kind 257). The meshes and material ids of the
// dummy model, plus owned helpers (Helper.h) and an optional skeleton that
// drives its skinned meshes and its linked helpers. Scene model nodes make
// leaves of its meshes and place children at its helpers; units attach
// skeletons to it.
//
// The MODEL body (ModelFormat.cpp; keyword-id tables, so the binary form
// stores ids), as written:
//   "name"  EXPORT_VERSION 5  [TIMESTAMP "text"]  SOURCE_FILE "#jrxsave#"
//   MATERIAL_LIST list...END_OF_MATERIAL_LIST
//   MATERIAL_TABLE (MESH i USES k)*  END_OF_MATERIAL_TABLE
//   (HELPER | BASIC_HELPER) body ...     full model only
//   (MESH | ANIMATED_MESH) body ...      ANIMATED_MESH full model only
//   END_OF_MODEL
// A table entry gives mesh block i the material at position k of the list
// just read. Reading first gives back everything the model holds (the
// skeleton stays attached); blocks may come in any order and repeat; a
// keyword without a block of its own, an unknown token or the end of input
// ends the body successfully. A damaged block (a table entry with a
// negative or repeated mesh index or a position outside the list just read,
// a table without a list, a failing list, mesh or helper) fails the body at
// once (-1), keeping what was read.
//
// The model holds one skeleton reference while one is attached; its
// destructor does not give it back (the model manager detaches first).
// Main thread only.
#include <cstdint>
#include <vector>

#include "jrxkit/core/models/DummyModel.h"

namespace jrx {

class BasicHelper;

class Model : public DummyModel {
public:
    Model(ModelManager* manager, CBasicMaterialManager* materials, MeshManager* meshes);
    // Deletes the helpers; the skeleton is not released here.
    ~Model() override;

    int Load(CLoadStream& stream) override;
    int Save(CSaveStream& stream) override;
    // Every skinned mesh's link at `time`, then UpdateHelpers.
    void Update(float time) override;
    void UpdateHelpers(float time) override;
    // Every skinned mesh's bind pose from `skeleton` at `time`; -1 at the
    // first failure, else 0.
    int SetBindPose(BasicSkeleton* skeleton, float time) override;
    // Draw(flags, b, 0, 0) translated by `position` on the GL model-view.
    int DrawAt(int flags, const SVec3& position, int b) override;
    // Gives every mesh whose material lacks the colour a material with it
    // (the full material manager only; nothing with another manager).
    void SetColor(float r, float g, float b, float a) override;
    int GetHelperCount() const override { return int(helpers.size()); }
    BasicHelper* GetHelper(int index) const override;
    int FindHelperIndex(const char* name) const override;
    // Detaches, binds every skinned mesh and helper, then attaches with one
    // reference whatever happened; -1 when a bone was missing or the model
    // has a basic helper, else 0.
    int AttachSkeleton(BasicSkeleton* skeleton) override;
    // Gives the reference back and unbinds; needs an attached skeleton.
    int ReleaseSkeleton() override;
    // ReleaseSkeleton when one is attached; 0.
    int DetachSkeleton() override;
    BasicSkeleton* GetSkeleton() const override { return skeleton; }
    // Every bone name the links use, once, in first-use order (skinned
    // meshes first, then helpers).
    void GetBoneNames(std::vector<tvk::CString>& names) const override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CBasicModel* Clone(bool copyMeshes) override;
    // Texture 0 of every mesh's material.
    virtual void SetTextureAnimationPosition(float position);
    virtual void SetTextureAnimationLength(float length);
    virtual void SetTextureAnimationLoop(int loop);
    // The first helper named exactly `name` (null counts as ""), or null.
    virtual BasicHelper* FindHelper(const char* name) const;

    // Appends an owned helper.
    void AddHelper(BasicHelper* helper) { helpers.push_back(helper); }

private:
    Model(const Model& other, bool copyMeshes);
    void DeleteHelpers();

    std::vector<BasicHelper*> helpers;  // owned
    BasicSkeleton* skeleton = nullptr;
};

}  // namespace jrx
