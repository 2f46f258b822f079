#include "jrxkit/gui/model/GUIModel.h"

#include <algorithm>

#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/gui/base/GUIDrawable.h"

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < GUIModel::kSlotCount; }

const tvk::CString kNoName;

}  // namespace

GUIModel::GUIModel(CGUIDrawable* owner) : owner(owner) {}

GUIModel::GUIModel(const GUIModel& other, CGUIDrawable* newOwner)
    : owner(newOwner),
      componentSize(other.componentSize),
      orientation(other.orientation),
      keepSizeWithoutComponents(other.keepSizeWithoutComponents)
{
    std::copy(other.color, other.color + 4, color);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        names[slot] = other.names[slot];
        handedOver[slot] = other.handedOver[slot];
        models[slot] = other.models[slot];
        if (models[slot]) models[slot]->AddRef();
    }
}

GUIModel::~GUIModel()
{
    for (int slot = 0; slot < kSlotCount; ++slot) Release(slot);
}

void GUIModel::Release(int slot)
{
    if (!models[slot]) return;
    jrx::ModelManager* manager = models[slot]->GetManager();
    if (manager && manager->ReleaseModel(models[slot], true)) return;
    // A model no manager lists is the holders' own: the last one deletes it.
    if (models[slot]->DropRef() == 0) delete models[slot];
    models[slot] = nullptr;
}

void GUIModel::SetModel(int slot, jrx::CBasicModel* model, bool keepOld)
{
    if (!IsSlot(slot)) return;
    if (keepOld)
        models[slot] = nullptr;
    else
        Release(slot);
    models[slot] = model;
    handedOver[slot] = model ? 1 : 0;
}

void GUIModel::SetModelName(int slot, const char* name)
{
    if (IsSlot(slot)) names[slot] = name;
}

jrx::CBasicModel* GUIModel::GetModel(int slot) const { return IsSlot(slot) ? models[slot] : nullptr; }

const tvk::CString& GUIModel::GetModelName(int slot) const { return IsSlot(slot) ? names[slot] : kNoName; }

bool GUIModel::IsHandedOver(int slot) const { return IsSlot(slot) && handedOver[slot] != 0; }

void GUIModel::GetModelExtent(const jrx::CBasicModel* model, float& width, float& height)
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

float GUIModel::GetComponentWidth() const
{
    float width = 0.0f, height = 0.0f;
    GetModelExtent(models[1], width, height);
    return width;
}

float GUIModel::GetComponentHeight() const
{
    float width = 0.0f, height = 0.0f;
    GetModelExtent(models[1], width, height);
    return height;
}
