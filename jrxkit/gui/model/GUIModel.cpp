/*
 * Holds the models of a drawable in three slots and manages their references, their loading by
 * name and their text form. Each slot pairs a model pointer with a file name and a handed-over
 * flag, and the flag decides whether Reload may replace the model. Read only stores names, so a
 * Reload has to follow before the models exist. Loads go through LoadSlot, whose public callers
 * first set up a CTextureSettingsPause that lasts until the load is done. The extent functions
 * measure the meshes of whatever model is currently held.
 */
#include "jrxkit/gui/model/GUIModel.h"

#include <algorithm>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/file/GUIKeywords.h"

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < CGUIModel::kSlotCount; }

const tvk::CString kNoName;

// Another holder's reference: a shared model gains a user; a private one
// has a single user, so the copy gets an instance of its own (sharing the
// meshes); a model no manager lists counts its holders itself.
jrx::CBasicModel* ShareModel(jrx::CBasicModel* model)
{
    if (!model) return nullptr;
    // The cheaper sharing call is tried first and the separate instance only when it yields null.
    // If both yield null, the code falls through to AddRef on the model itself.
    jrx::CBasicModel* shared = model->GetManager() ? model->Duplicate(false, false) : nullptr;
    if (!shared && model->GetManager()) shared = model->Duplicate(true, false);
    if (shared) return shared;
    model->AddRef();
    return model;
}

// Indexed by slot, so the order must match the slot numbers.
constexpr int kSlotKeywords[CGUIModel::kSlotCount] = {gkMODEL0, gkMODEL1, gkMODEL2};

}  // namespace

CTextureSettingsPause::CTextureSettingsPause(jrx::CTextureManager* textures) : textures(textures)
{
    if (!textures) return;
    // The defaults must be saved before the setters below overwrite them, since the destructor
    // restores from these copies.
    saved = textures->GetDefaultParams();
    savedMipmaps = textures->GetDefaultMipmaps();
    textures->SetDefaultMipmaps(false);
    textures->SetDefaultFilters(0, 0);
}

CTextureSettingsPause::~CTextureSettingsPause()
{
    if (!textures) return;
    // Only the two filters and the mipmap flag were changed.
    textures->SetDefaultFilters(saved.minFilter, saved.magFilter);
    textures->SetDefaultMipmaps(savedMipmaps);
}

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
        // The flag travels with the model, so a Reload of the copy also leaves handed-over models
        // alone.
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
    // Success returns before the reset at the end, so SetModel and LoadSlot assign the slot
    // themselves right after calling this. When the manager declines, the reference is dropped by
    // hand.
    if (manager && manager->ReleaseModel(models[slot], true)) return;
    // A model no manager lists is the holders' own: the last one deletes it.
    if (models[slot]->DropRef() == 0) delete models[slot];
    models[slot] = nullptr;
}

void CGUIModel::SetModel(int slot, jrx::CBasicModel* model, bool keepOld)
{
    if (!IsSlot(slot)) return;
    // With keepOld the pointer is forgotten without giving back its reference, which then is no
    // longer this holder's to release.
    if (keepOld)
        models[slot] = nullptr;
    else
        Release(slot);
    models[slot] = model;
    // A null model clears the mark but not the name, so a later Reload fills the slot from its
    // file name again.
    handedOver[slot] = model ? 1 : 0;
}

void CGUIModel::SetModelName(int slot, const char* name)
{
    if (IsSlot(slot)) names[slot] = name ? name : "";
}

bool CGUIModel::HasNames() const
{
    for (const tvk::CString& name : names)
        if (name.GetLength() > 0) return true;
    return false;
}

DesktopWnd* CGUIModel::FindDesktop() const
{
    // The owner's desktop wins; the main window is only the fallback, and the result is null when
    // there is no application either.
    if (owner && owner->GetDesktop()) return owner->GetDesktop();
    const BasicApp* app = BasicApp::GetApp();
    return app ? app->GetMainWindow() : nullptr;
}

jrx::ModelManager* CGUIModel::GetModelManager() const
{
    const DesktopWnd* desktop = FindDesktop();
    return desktop ? desktop->GetModelManager() : nullptr;
}

jrx::CTextureManager* CGUIModel::GetTextureManager() const
{
    const DesktopWnd* desktop = FindDesktop();
    return desktop ? desktop->GetTextureManager() : nullptr;
}

jrx::CBasicModel* CGUIModel::LoadSlot(int slot)
{
    // The slot is emptied and unmarked before the checks, so a missing manager or an empty name
    // leaves it empty rather than with the old model. The slot is not range-checked here; callers
    // pass 0 to 2.
    Release(slot);
    models[slot] = nullptr;
    handedOver[slot] = 0;
    jrx::ModelManager* manager = GetModelManager();
    if (!manager || names[slot].GetLength() == 0) return nullptr;
    models[slot] = manager->Load(names[slot].CStr(), true, 0);
    return models[slot];
}

jrx::CBasicModel* CGUIModel::SetModelByName(int slot, const char* name)
{
    if (!IsSlot(slot)) return nullptr;
    CTextureSettingsPause pause(GetTextureManager());
    // The name is stored before loading and stays even if the load yields nothing, so Reload can
    // try it again.
    names[slot] = name ? name : "";
    return LoadSlot(slot);
}

void CGUIModel::Reload()
{
    // One pause spans the whole loop, which is why LoadSlot has none of its own. Slots without a
    // name also pass through LoadSlot and end up empty unless handed over.
    CTextureSettingsPause pause(GetTextureManager());
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!handedOver[slot]) LoadSlot(slot);
}

CMemoryStats& CGUIModel::ReportMemory(CMemoryStats& stats) const
{
    size_t bytes = sizeof(*this);
    // sizeof already covers the string objects, so only their text lengths are added; the models
    // themselves are not counted.
    for (const tvk::CString& name : names) bytes += name.GetLength();
    stats.Add(int32_t(bytes), "GUIModel");
    return stats;
}

int CGUIModel::Read(jrx::CLoadStream& stream)
{
    // Settings whose keyword does not occur keep the value they had before the call.
    for (;;) {
        const int keyword = stream.ReadKeyword();
        switch (keyword) {
        case gkMODEL0:
        case gkMODEL1:
        case gkMODEL2: {
            const char* name = stream.ReadString();
            if (!name) return -1;
            // The subtraction needs the three MODEL keywords to be consecutive: gkMODEL2 minus
            // gkMODEL0 gives slot 2.
            names[keyword - gkMODEL0] = name;
            break;
        }
        case gkUP_DOWN_ORIENTATION: orientation = moTopDown; break;
        case gkLEFT_RIGHT_ORIENTATION: orientation = moLeftRight; break;
        // Going through the setter turns a negative count in the file into 0.
        case gkINITIAL_SIZE: SetComponentSize(stream.ReadInt()); break;
        case gkEND_OF_MODEL: return 0;
        default: return -1;
        }
    }
}

void CGUIModel::Write(jrx::CSaveStream& stream) const
{
    stream.WriteKeywordIntLine(gkINITIAL_SIZE, componentSize);
    // The test is on the model, not the name, so a name that was stored but not loaded is left
    // out.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (models[slot]) stream.WriteKeywordQuotedLine(kSlotKeywords[slot], names[slot].CStr());
    if (orientation == moTopDown)
        stream.WriteKeywordLine(gkUP_DOWN_ORIENTATION);
    else if (orientation == moLeftRight)
        stream.WriteKeywordLine(gkLEFT_RIGHT_ORIENTATION);
}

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
        // Width and height are maximised separately and may come from different meshes: boxes of
        // 10 by 40 and 30 by 20 give 30 by 40.
        width = std::max(width, float(w));
        height = std::max(height, float(h));
    }
}

float CGUIModel::GetComponentWidth() const
{
    float width = 0.0f, height = 0.0f;
    // The meshes are walked again on each call, so the result follows a changed model 1 without
    // any cached value to refresh.
    GetModelExtent(models[1], width, height);
    return width;
}

float CGUIModel::GetComponentHeight() const
{
    float width = 0.0f, height = 0.0f;
    GetModelExtent(models[1], width, height);
    return height;
}
