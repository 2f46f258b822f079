/*
 * Hands out reference-counted models from two slot tables, one for shared models and one for
 * private instances. The file loaders look for a listed model first where their mode allows it,
 * then read the file into an unlisted model and pass it to Register, which picks the table and
 * sets the count to 1. An index from lower-cased file name to slots mirrors the shared table, so
 * code that adds, renames or deletes a shared model must keep both in step. Deletion goes through
 * DeleteSlot for that reason, both at a release and in a purge.
 */
#include "jrxkit/core/models/ModelManager.h"

#include <algorithm>
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/report/LogFacility.h"

namespace jrx {
namespace {

enum { kModelWord = 1, kDummyModelWord = 2 };
const char* const kFileNames[2] = {"MODEL", "DUMMY_MODEL"};
// Entry i belongs to entry i of kFileNames, and ReadFile passes the length 2 for both, so the
// arrays must grow together.
const int kFileIds[2] = {kModelWord, kDummyModelWord};
int gFileCounters[2];

// Bytes outside A to Z come back unchanged, so the result does not depend on the locale and
// accented letters compare exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The sharing key: file names compare ignoring the case of A to Z only.
std::string Key(const char* fileName)
{
    std::string key(fileName ? fileName : "");
    for (char& c : key) c = Lower(c);
    return key;
}

bool SameFile(const CBasicModel& model, const char* fileName)
{
    if (!model.HasFileName() || !fileName) return false;
    const char* name = model.GetFileName();
    for (; *name && *fileName; ++name, ++fileName)
        if (Lower(*name) != Lower(*fileName)) return false;
    // The loop ends when either name does, so only two names ending together match: "Tank.x"
    // against "tank" stops at '.' against the terminator and is false.
    return *name == *fileName;
}

}  // namespace

ModelManager::ModelManager(CBasicMaterialManager* materials, CBasicMaterialManager* materialLists, MeshManager* meshes,
                           float creationParam)
    : sharedModels(kSharedSlots),
      privateModels(kPrivateSlots),
      materialManager(materials),
      dummyMaterialManager(materialLists),
      meshManager(meshes),
      creationParam(creationParam)
{}

ModelManager::~ModelManager()
{
    // After the purge only models with a count other than 0 remain. The two loops below detach
    // directly and leave sharedIndex alone, since it goes away with the manager.
    PurgeUnused();
    for (uint32_t slot = 0; slot < privateModels.GetSlotCount(); ++slot) delete privateModels.Detach(slot);
    for (uint32_t slot = 0; slot < sharedModels.GetSlotCount(); ++slot) delete sharedModels.Detach(slot);
}

uint32_t ModelManager::AddTo(tvk::CArrayPtr<CBasicModel>& table, uint32_t growth, CBasicModel* model)
{
    // With 100 of 100 private slots used, the table is resized to 110 before the add.
    if (table.GetUsedCount() >= table.GetSlotCount()) table.Resize(table.GetSlotCount() + growth);
    return table.Add(model).index;
}

uint32_t ModelManager::SlotOf(const tvk::CArrayPtr<CBasicModel>& table, const CBasicModel* model) const
{
    // Empty slots read as null, so a null model would otherwise match the first of them.
    if (!model) return tvk::kInvalidIndex;
    for (uint32_t slot = 0; slot < table.GetSlotCount(); ++slot)
        if (table.GetSlot(slot) == model) return slot;
    return tvk::kInvalidIndex;
}

void ModelManager::IndexShared(const char* fileName, uint32_t slot)
{
    if (!fileName || !*fileName) return;
    std::vector<uint32_t>& slots = sharedIndex[Key(fileName)];
    // A rename can bring in a low slot after a higher one, so the place is searched: slot 5 put
    // into {3, 9} gives {3, 5, 9}.
    slots.insert(std::lower_bound(slots.begin(), slots.end(), slot), slot);
}

void ModelManager::UnindexShared(const char* fileName, uint32_t slot)
{
    if (!fileName || !*fileName) return;
    const auto found = sharedIndex.find(Key(fileName));
    if (found == sharedIndex.end()) return;
    std::vector<uint32_t>& slots = found->second;
    slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end());
    // A key without slots is removed, so the map does not collect names that are no longer listed.
    if (slots.empty()) sharedIndex.erase(found);
}

void ModelManager::FileNameChanged(const CBasicModel* model, const char* previousName)
{
    // Private and unlisted models end here, as only the shared table is indexed by name.
    const uint32_t slot = SlotOf(sharedModels, model);
    if (slot == tvk::kInvalidIndex) return;
    // The model already answers its new name, so the old key can only be built from previousName.
    // Without this step the old name would keep pointing at the slot.
    UnindexShared(previousName, slot);
    IndexShared(model->GetFileName(), slot);
}

void ModelManager::Register(CBasicModel* model, bool share)
{
    if (!model) return;
    // The kind is tested first, so the cast and the mesh query run for full models only.
    const bool skinned =
        model->GetKind() == CBasicModel::kModel && static_cast<const DummyModel*>(model)->HasSkinnedMesh();
    if (!share || skinned) {
        AddTo(privateModels, kPrivateGrowth, model);
    } else {
        const uint32_t slot = AddTo(sharedModels, kSharedGrowth, model);
        if (slot != tvk::kInvalidIndex && model->HasFileName()) IndexShared(model->GetFileName(), slot);
    }
    // The count is set, not raised, so it is 1 for the caller whatever it was before.
    model->SetRefCount(1);
}

CBasicModel* ModelManager::FindShared(const char* fileName)
{
    if (!fileName) return nullptr;
    const auto found = sharedIndex.find(Key(fileName));
    if (found == sharedIndex.end()) return nullptr;
    for (const uint32_t slot : found->second) {
        CBasicModel* model = sharedModels.GetSlot(slot);
        // The slot list is ascending, so with {2, 7} slot 2 wins if it matches. The name is
        // compared again on the model itself before a reference is given out.
        if (model && SameFile(*model, fileName)) {
            model->AddRef();
            return model;
        }
    }
    return nullptr;
}

bool ModelManager::AddReference(CBasicModel* model)
{
    if (model) model->AddRef();
    return true;
}

CBasicModel* ModelManager::ReadFile(const char* fileName, bool dummyToo)
{
    std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(nullptr, fileName));
    if (!stream) return nullptr;
    stream->SetKeywords(kFileNames, kFileIds, nullptr, gFileCounters, 2);
    const int keyword = stream->ReadKeyword();
    // Held here until the body has been read, so a failing Load deletes the half-read model on
    // return.
    std::unique_ptr<CBasicModel> model;
    // A DUMMY_MODEL file read with dummyToo false falls through to null, which is how LoadModel
    // refuses such files.
    if (keyword == kModelWord)
        model = std::make_unique<Model>(this, materialManager, meshManager);
    else if (keyword == kDummyModelWord && dummyToo)
        model = std::make_unique<DummyModel>(this, dummyMaterialManager, meshManager);
    else
        return nullptr;
    // The model is not listed yet, so naming it indexes nothing.
    model->SetFileName(fileName);
    if (model->Load(*stream) != 0) {
        tvk::LogPrintf("Model file %s is damaged and was not loaded\n", fileName ? fileName : "");
        return nullptr;
    }
    return model.release();
}

CBasicModel* ModelManager::LoadModel(const char* fileName, bool share)
{
    if (!fileName) return nullptr;
    if (share) {
        if (CBasicModel* found = FindShared(fileName)) return found;
    } else {
        for (uint32_t slot = 0; slot < privateModels.GetSlotCount(); ++slot) {
            CBasicModel* model = privateModels.GetSlot(slot);
            if (!model || !SameFile(*model, fileName)) continue;
            // The first private model of the file decides: at count 0 it is taken over, otherwise
            // it is the source of the copy. Later matches are not looked at.
            if (model->GetRefCount() == 0) {
                model->SetRefCount(1);
                return model;
            }
            CBasicModel* copy = model->Clone(true);
            // The copy bypasses Register and goes straight into the private table, because this
            // branch serves private requests only.
            AddTo(privateModels, kPrivateGrowth, copy);
            copy->SetRefCount(1);
            return copy;
        }
    }
    CBasicModel* model = ReadFile(fileName, false);
    // A failed read arrives as null, which Register ignores and the caller receives.
    Register(model, share);
    return model;
}

CBasicModel* ModelManager::LoadModelAndPlay(const char* fileName, bool share)
{
    CBasicModel* model = LoadModel(fileName, share);
    // FindShared does not look at the kind and Load lists dummy models in the same table, so the
    // cast goes to DummyModel.
    if (model) static_cast<DummyModel*>(model)->PlayTextureAnimations();
    return model;
}

CBasicModel* ModelManager::Load(const char* fileName, bool share, int)
{
    if (!fileName) return nullptr;
    if (share) {
        if (CBasicModel* found = FindShared(fileName)) return found;
    }
    // Unlike LoadModel, a private request does not search the private table: each one reads the
    // file again.
    CBasicModel* model = ReadFile(fileName, true);
    Register(model, share);
    return model;
}

CBasicModel* ModelManager::CreateModel(int kind, bool share, int)
{
    CBasicModel* model = nullptr;
    if (kind == CBasicModel::kModel)
        model = new Model(this, materialManager, meshManager);
    else if (kind == CBasicModel::kDummyModel)
        model = new DummyModel(this, dummyMaterialManager, meshManager);
    // A model without a file name is listed but not indexed; FileNameChanged indexes a shared one
    // once it is named.
    Register(model, share);
    return model;
}

bool ModelManager::FindList(const CBasicModel* model, bool& isPrivate) const
{
    if (SlotOf(sharedModels, model) != tvk::kInvalidIndex) {
        isPrivate = false;
        return true;
    }
    if (SlotOf(privateModels, model) != tvk::kInvalidIndex) {
        isPrivate = true;
        return true;
    }
    return false;
}

CBasicModel* ModelManager::Duplicate(CBasicModel* model, bool newInstance, bool copyMeshes)
{
    bool isPrivate = false;
    // A null model is in neither table and also ends here.
    if (!FindList(model, isPrivate)) return nullptr;
    if (newInstance) {
        CBasicModel* copy = model->Clone(copyMeshes);
        // The clone is private even when its source is shared, so FindShared does not return it.
        AddTo(privateModels, kPrivateGrowth, copy);
        copy->SetRefCount(1);
        return copy;
    }
    if (isPrivate) return nullptr;
    model->AddRef();
    return model;
}

void ModelManager::DeleteSlot(tvk::CArrayPtr<CBasicModel>& table, uint32_t slot)
{
    CBasicModel* model = table.Detach(slot);
    // The index key comes from the model's name, so this must run before the delete.
    if (&table == &sharedModels && model) UnindexShared(model->GetFileName(), slot);
    delete model;
}

bool ModelManager::ReleaseModel(CBasicModel*& model, bool deleteWhenUnused)
{
    if (!model) return true;
    const uint32_t shared = SlotOf(sharedModels, model);
    const uint32_t owned = shared == tvk::kInvalidIndex ? SlotOf(privateModels, model) : tvk::kInvalidIndex;
    if (shared == tvk::kInvalidIndex && owned == tvk::kInvalidIndex) return false;
    // This follows the table lookup, so a model that belongs to neither table is left untouched.
    if (model->GetKind() == CBasicModel::kModel && model->GetSkeleton()) model->DetachSkeleton();
    if (shared != tvk::kInvalidIndex) {
        // The count before the drop decides: from 2 the model stays at 1, from 1 it is deleted or,
        // without deleteWhenUnused, stays listed at 0 until FindShared revives it or a purge takes
        // it.
        const int32_t before = model->GetRefCount();
        model->DropRef();
        if (before == 1 && deleteWhenUnused) DeleteSlot(sharedModels, shared);
    } else {
        // A private model has a single user: it goes at its first release.
        model->DropRef();
        DeleteSlot(privateModels, owned);
    }
    // Cleared even when a shared model lives on, since the caller has given up its reference.
    model = nullptr;
    return true;
}

int ModelManager::PurgeTable(tvk::CArrayPtr<CBasicModel>& table)
{
    int purged = 0;
    for (uint32_t slot = 0; slot < table.GetSlotCount(); ++slot) {
        const CBasicModel* model = table.GetSlot(slot);
        if (model && model->GetRefCount() == 0) {
            DeleteSlot(table, slot);
            ++purged;
        }
    }
    return purged;
}

int ModelManager::PurgeUnused() { return PurgeTable(privateModels) + PurgeTable(sharedModels); }

CMemoryStats& ModelManager::ReportMemory(CMemoryStats& stats) const
{
    for (const tvk::CArrayPtr<CBasicModel>* table : {&sharedModels, &privateModels}) {
        for (uint32_t slot = 0; slot < table->GetSlotCount(); ++slot)
            if (const CBasicModel* model = table->GetSlot(slot)) model->ReportMemory(stats);
    }
    // Empty slots count too: at the initial 1000 and 100 slots the tables add 4400 bytes.
    const size_t slots = sharedModels.GetSlotCount() + privateModels.GetSlotCount();
    stats.Add(int32_t(sizeof(*this) + 4 * slots), "ModelManager");
    return stats;
}

}  // namespace jrx
