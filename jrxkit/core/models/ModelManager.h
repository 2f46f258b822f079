#pragma once
// The model manager owns every model the engine and the game load or
// create: it reads MODEL and DUMMY_MODEL files of the global file system,
// shares one loaded model among all users of a file where that is safe,
// hands out private instances where it is not (a skinned model is always
// private), counts references and deletes models. The main window makes a
// MainModelManager with its resource managers; scene nodes, the sky box, GUI
// drawables, particles and the game load through it and give models back
// with ReleaseModel. Main thread only.
//
// Two slot tables own the models: shared ones (1,000 slots, growing by 100)
// and private ones (100 slots, growing by 10); a model is in at most one.
// Listed models count their users; a model at count 0 may stay listed until
// a purge. Sharing key: the model's file name, compared ignoring the letter
// case of A to Z; a model without a file name is never found by name.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tvk/array_ptr.h"

class CMemoryStats;

namespace jrx {

class CBasicMaterialManager;
class CBasicModel;
class MeshManager;

class ModelManager {
public:
    static constexpr uint32_t kSharedSlots = 1000;
    static constexpr uint32_t kSharedGrowth = 100;
    static constexpr uint32_t kPrivateSlots = 100;
    static constexpr uint32_t kPrivateGrowth = 10;

    // The managers are borrowed and outlive this manager: `materials` goes to
    // every full model, `materialLists` to every dummy model, `meshes` to
    // both. `creationParam` is only kept for GetCreationParam.
    ModelManager(CBasicMaterialManager* materials, CBasicMaterialManager* materialLists, MeshManager* meshes,
                 float creationParam);
    // Purges, then deletes every model still listed (private, then shared).
    virtual ~ModelManager();
    ModelManager(const ModelManager&) = delete;
    ModelManager& operator=(const ModelManager&) = delete;

    // The general loader: with `share` a listed model of the file first;
    // otherwise the file is read: "MODEL" makes a jrx::Model, "DUMMY_MODEL"
    // a jrx::DummyModel, registered with Register(model, share). Null when
    // the file cannot be opened, begins with anything else, or its body
    // fails to read (the model is then deleted, nothing is registered and a
    // log line names the file). `extra` is not used.
    virtual CBasicModel* Load(const char* fileName, bool share, int extra);
    // A new empty registered model: kind 257 a jrx::Model, 256 a
    // jrx::DummyModel; any other kind null. `extra` is not used.
    virtual CBasicModel* CreateModel(int kind, bool share, int extra);
    // Every listed model's report (shared, then private) and a row
    // "ModelManager": the object plus four bytes per slot of both tables.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // The full-model loader of engine and game code: with `share` the listed
    // model of the file with one more reference; without it the first
    // private model of the file, taken again when nobody holds it, else a
    // deep copy of it; otherwise the file is read. Null when the file cannot
    // be opened, does not begin with "MODEL" or its body fails to read.
    CBasicModel* LoadModel(const char* fileName, bool share);
    // LoadModel, then the texture animations of a model it gives start.
    CBasicModel* LoadModelAndPlay(const char* fileName, bool share);
    // Lists `model` with one reference: privately without `share` or for a
    // full model with a skinned mesh, else shared. Tables grow when full.
    void Register(CBasicModel* model, bool share);
    // The first shared model whose file name matches, with one more
    // reference; null when none.
    CBasicModel* FindShared(const char* fileName);
    // One more reference; true.
    bool AddReference(CBasicModel* model);
    // With `newInstance` a private clone (deep copies of the meshes with
    // `copyMeshes`); without it the model itself with one more reference,
    // or null for a private model. Null, nothing changed, for a model
    // neither table holds.
    CBasicModel* Duplicate(CBasicModel* model, bool newInstance, bool copyMeshes);
    // Whether a table holds `model`, and which.
    bool FindList(const CBasicModel* model, bool& isPrivate) const;
    // Null: true. A full model is first detached from its skeleton. A shared
    // model loses one reference and is deleted when that was its last and
    // `deleteWhenUnused` is set; a private model is deleted whatever its
    // count. The pointer is cleared; true. A model neither table holds:
    // false, nothing changed.
    bool ReleaseModel(CBasicModel*& model, bool deleteWhenUnused);
    // Deletes every listed model at count 0 (private, then shared); answers
    // how many.
    int PurgeUnused();
    float GetCreationParam() const { return creationParam; }

    CBasicMaterialManager* GetMaterialManager() const { return materialManager; }
    CBasicMaterialManager* GetDummyMaterialManager() const { return dummyMaterialManager; }
    MeshManager* GetMeshManager() const { return meshManager; }
    uint32_t GetSharedCount() const { return sharedModels.GetUsedCount(); }
    uint32_t GetPrivateCount() const { return privateModels.GetUsedCount(); }

    // Called by a model whose file name changed, so that a shared model is
    // found under its new name.
    void FileNameChanged(const CBasicModel* model, const char* previousName);

private:
    // Reads a MODEL (and with `dummyToo` a DUMMY_MODEL) file into a new
    // unregistered model; null on any failure.
    CBasicModel* ReadFile(const char* fileName, bool dummyToo);
    // Adds to a table, growing it first when full; answers the slot.
    static uint32_t AddTo(tvk::CArrayPtr<CBasicModel>& table, uint32_t growth, CBasicModel* model);
    uint32_t SlotOf(const tvk::CArrayPtr<CBasicModel>& table, const CBasicModel* model) const;
    void IndexShared(const char* fileName, uint32_t slot);
    void UnindexShared(const char* fileName, uint32_t slot);
    // Detaches and deletes the model of a slot.
    void DeleteSlot(tvk::CArrayPtr<CBasicModel>& table, uint32_t slot);
    int PurgeTable(tvk::CArrayPtr<CBasicModel>& table);

    tvk::CArrayPtr<CBasicModel> sharedModels;
    tvk::CArrayPtr<CBasicModel> privateModels;
    CBasicMaterialManager* materialManager;
    CBasicMaterialManager* dummyMaterialManager;
    MeshManager* meshManager;
    float creationParam;
    // Shared slots by lower-cased file name, each list ascending, so that a
    // lookup finds the first slot in slot order without walking the table.
    std::unordered_map<std::string, std::vector<uint32_t>> sharedIndex;
};

// The model manager of the program's main window: the same arguments, its
// own kind, so that the models it loads can tell the main window's set from
// a pixel buffer's.
class MainModelManager : public ModelManager {
public:
    using ModelManager::ModelManager;
};

}  // namespace jrx
