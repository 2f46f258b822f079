#include "jrxkit/gui/model/GUIModel.h"

#include <algorithm>

#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/gui/base/GUIDrawable.h"

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < CGUIModel::kSlotCount; }

const tvk::CString kNoName;

// Another holder's reference: a shared model gains a user; a private one
// has a single user, so the copy gets an instance of its own (sharing the
// meshes); a model no manager lists counts its holders itself.
jrx::CBasicModel* ShareModel(jrx::CBasicModel* model)
{
    if (!model) return nullptr;
    jrx::CBasicModel* shared = model->GetManager() ? model->Duplicate(false, false) : nullptr;
    if (!shared && model->GetManager()) shared = model->Duplicate(true, false);
    if (shared) return shared;
    model->AddRef();
    return model;
}

}  // namespace

CGUIModel::CGUIModel(CGUIDrawable* owner) : owner(owner) {}

CGUIModel::CGUIModel(const CGUIModel& other, CGUIDrawable* newOwner)
    : owner(newOwner),
      componentSize(other.componentSize),
      orientation(other.orientation),
      keepSizeWithoutComponents(other.keepSizeWithoutComponents)
{
    std::copy(other.color, other.color + 4, color);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        names[slot] = other.names[slot];
        handedOver[slot] = other.handedOver[slot];
        models[slot] = ShareModel(other.models[slot]);
    }
}

CGUIModel::~CGUIModel()
{
    for (int slot = 0; slot < kSlotCount; ++slot) Release(slot);
}

void CGUIModel::Release(int slot)
{
    if (!models[slot]) return;
    jrx::ModelManager* manager = models[slot]->GetManager();
    if (manager && manager->ReleaseModel(models[slot], true)) return;
    // A model no manager lists is the holders' own: the last one deletes it.
    if (models[slot]->DropRef() == 0) delete models[slot];
    models[slot] = nullptr;
}

void CGUIModel::SetModel(int slot, jrx::CBasicModel* model, bool keepOld)
{
    if (!IsSlot(slot)) return;
    if (keepOld)
        models[slot] = nullptr;
    else
        Release(slot);
    models[slot] = model;
    handedOver[slot] = model ? 1 : 0;
}

void CGUIModel::SetModelName(int slot, const char* name)
{
    if (IsSlot(slot)) names[slot] = name;
}

jrx::CBasicModel* CGUIModel::GetModel(int slot) const { return IsSlot(slot) ? models[slot] : nullptr; }

const tvk::CString& CGUIModel::GetModelName(int slot) const { return IsSlot(slot) ? names[slot] : kNoName; }

bool CGUIModel::IsHandedOver(int slot) const { return IsSlot(slot) && handedOver[slot] != 0; }

void CGUIModel::GetModelExtent(const jrx::CBasicModel* model, float& width, float& height)
{
    width = 0.0f;
    height = 0.0f;
    if (!model) return;
    for (int i = 0; i < model->GetMeshCount(); ++i) {
        const jrx::MeshBase* mesh = model->GetMesh(i);
        if (!mesh) continue;
        int w = 0, h = 0;
        mesh->GetBoxExtents(w, h);
        width = std::max(width, float(w));
        height = std::max(height, float(h));
    }
}

float CGUIModel::GetComponentWidth() const
{
    float width = 0.0f, height = 0.0f;
    GetModelExtent(models[1], width, height);
    return width;
}

float CGUIModel::GetComponentHeight() const
{
    float width = 0.0f, height = 0.0f;
    GetModelExtent(models[1], width, height);
    return height;
}
