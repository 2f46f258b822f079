#pragma once
// Stand-in for the models subsystem's model manager until the models exist:
// what the OpenGL windows create, purge, report and delete. It keeps the
// managers and the model parameter it was made with and holds no models, so
// its purge drops nothing. The models subsystem replaces this file; the
// windows do not change. Main thread only.
#include <cstdint>

class CMemoryStats;

namespace jrx {

class CBasicModel;
class CMaterialManager;
class CDummyMaterialManager;
class MeshManager;
class Model;

class ModelManager {
public:
    // The managers are borrowed (the window owns them and deletes this
    // manager first). `modelParameter` is kept unchanged for GetCreationParam.
    ModelManager(CMaterialManager* materials, CDummyMaterialManager* materialLists, MeshManager* meshes,
                 float modelParameter);
    // Deletes the manager's models.
    virtual ~ModelManager();
    ModelManager(const ModelManager&) = delete;
    ModelManager& operator=(const ModelManager&) = delete;

    // The value given at construction; a pixel buffer with managers of its
    // own makes its model manager with its owner's.
    float GetCreationParam() const { return modelParameter; }
    CMaterialManager* GetMaterialManager() const { return materials; }
    CDummyMaterialManager* GetMaterialListManager() const { return materialLists; }
    MeshManager* GetMeshManager() const { return meshes; }

    // The shared model of `fileName` with one reference added, or null. The
    // stand-in holds no models and answers null.
    virtual CBasicModel* LoadModel(const char* fileName);
    // Drops a reference that LoadModel gave (null is ignored).
    virtual void ReleaseModel(CBasicModel* model);

    // Deletes the models nothing references any more; answers how many.
    virtual int PurgeUnused();
    // "ModelManager" with the manager's own size.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // The minimal models of the GUI. CreateModel: a new empty model of
    // `kind` (257 the full model) with one reference, owned by whoever holds
    // it. ReleaseModel: drops the reference of the model `*holder` points to
    // (nothing for a null holder or model), deletes the model when none is
    // left and `deleteAtZero` is set, and clears the holder.
    Model* CreateModel(int kind);
    void ReleaseModel(Model** holder, bool deleteAtZero);

private:
    CMaterialManager* materials;
    CDummyMaterialManager* materialLists;
    MeshManager* meshes;
    float modelParameter;
};

// The model manager of the program's main window: the same arguments, its
// own kind, so that the models it loads can tell the main window's set from
// a pixel buffer's.
class MainModelManager : public ModelManager {
public:
    using ModelManager::ModelManager;
};

}  // namespace jrx
