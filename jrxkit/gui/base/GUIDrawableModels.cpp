// The layout of a drawable's models: sizing from the models, the component
// arithmetic along the orientation axis, model scaling, and which model
// parts a visual state shows.
#include <algorithm>

#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/model/GUIModel.h"

namespace {

// The state letters, indexed by visual state.
const char kStateLetters[] = "DFAVXPUCRQST";

float AxisExtent(const jrx::CBasicModel* model, bool alongX)
{
    // Both start at zero, so a model for which GetModelExtent writes nothing adds no length.
    float width = 0.0f, height = 0.0f;
    CGUIModel::GetModelExtent(model, width, height);
    return alongX ? width : height;
}

// The models of a holder, for the texture-animation controls.
template <class Fn>
void ForEachModel(const CGUIModel* holder, Fn&& fn)
{
    if (!holder) return;
    // The cast gives null for an empty slot and for a model of another type, and both are skipped.
    for (int slot = 0; slot < CGUIModel::kSlotCount; ++slot)
        if (auto* model = dynamic_cast<jrx::DummyModel*>(holder->GetModel(slot))) fn(*model);
}

}  // namespace

// The letters before the first underscore name the states that show a part. With "DA_Back", state
// 2 looks for A, passes D and finds it; state 1 looks for F, meets the underscore and gets false.
bool CGUIDrawable::IsPartShownInState(const char* name, int state)
{
    // The range check also guards the index into kStateLetters, which holds twelve letters, so
    // kGUIVisualStateCount must not grow beyond them.
    if (!name || state < 0 || state >= kGUIVisualStateCount) return false;
    // A name without an underscore is matched on its first twelve characters.
    for (int i = 0; i < 12 && name[i]; ++i) {
        if (name[i] == '_') return false;
        if (name[i] == kStateLetters[state]) return true;
    }
    return false;
}

// Sizes the drawable from its models only when the holder is oriented and the scale type is 0. In
// the other cases the size stays as it is and FitModelScale adapts the models instead.
void CGUIDrawable::FitSizeToModels()
{
    if (!modelHolder) return;
    const int orientation = modelHolder->GetOrientation();
    const bool oriented = orientation == CGUIModel::moTopDown || orientation == CGUIModel::moLeftRight;
    if (!oriented || modelScaleType != 0) {
        if (!oriented && modelScaleType == 0) MarkTransformDirty();
        FitModelScale();
        return;
    }
    // With no components the size would shrink to the two end pieces; a holder that asks to keep
    // its size only gets its transform renewed.
    if (modelHolder->KeepsSizeWithoutComponents() && modelHolder->GetComponentSize() == 0) {
        MarkTransformDirty();
        return;
    }
    const jrx::CBasicModel* model0 = modelHolder->GetModel(0);
    const jrx::CBasicModel* model1 = modelHolder->GetModel(1);
    float w = 0.0f, h = 0.0f;
    CGUIModel::GetModelExtent(model0, w, h);
    // Slots 0 and 2 are the ends and slot 1 is repeated between them. Top-down with heights 10, 8
    // and 6 and three components gives 10 + 6 + 3 * 8 = 40, while the width is that of the widest
    // piece. Without slot 1 the size is that of slot 0 alone.
    if (model1) {
        float w1 = 0.0f, h1 = 0.0f, w2 = 0.0f, h2 = 0.0f;
        CGUIModel::GetModelExtent(model1, w1, h1);
        CGUIModel::GetModelExtent(modelHolder->GetModel(2), w2, h2);
        const float count = float(modelHolder->GetComponentSize());
        if (orientation == CGUIModel::moTopDown) {
            if (!model0) w += w1;
            h += h2 + count * h1;
            w = std::max({w, w1, w2});
        } else {
            if (!model0) h += h1;
            w += w2 + count * w1;
            h = std::max({h, h1, h2});
        }
    }
    SetWidth(int(w), true);
    SetHeight(int(h), true);
    MarkTransformDirty();
}

void CGUIDrawable::SetModelScaleType(int type)
{
    if (type == modelScaleType) return;
    // The type is stored even without a holder, because FitSizeToModels reads it once models are
    // set.
    modelScaleType = type;
    if (!modelHolder) return;
    FitSizeToModels();
    MarkTransformDirty();
}

void CGUIDrawable::SetModelScaleX(float scale)
{
    if (scale == modelScaleX) return;
    modelScaleX = scale;
    // Under scale type 0 the value is only remembered; no size or transform depends on it here.
    if (modelScaleType == 0) return;
    SizeFromModelScale();
    MarkTransformDirty();
}

void CGUIDrawable::SetModelScaleY(float scale)
{
    if (scale == modelScaleY) return;
    modelScaleY = scale;
    if (modelScaleType == 0) return;
    SizeFromModelScale();
    MarkTransformDirty();
}

// Turns the scale into a size, for scale type 1 with an unoriented model in slot 0. In other cases
// it returns without a change, and the scale setters still mark the transform.
void CGUIDrawable::SizeFromModelScale()
{
    const jrx::CBasicModel* model = modelHolder ? modelHolder->GetModel(0) : nullptr;
    if (!model || modelHolder->GetOrientation() != CGUIModel::moNone || modelScaleType != 1) return;
    float w = 0.0f, h = 0.0f;
    CGUIModel::GetModelExtent(model, w, h);
    // Sizing refits the scale: keep the one asked for.
    const float scaleX = modelScaleX, scaleY = modelScaleY;
    SetWidth(int(w * scaleX), true);
    SetHeight(int(h * scaleY), true);
    // Sizes are whole numbers, so a scale worked back from them can drift: a model 101 wide at 0.5
    // becomes 50 wide, which is a scale of about 0.495.
    modelScaleX = scaleX;
    modelScaleY = scaleY;
    MarkTransformDirty();
}

void CGUIDrawable::SetComponentSize(int count)
{
    // The count lives in the holder, so one is created even when no model is set yet.
    CreateModelHolder().SetComponentSize(count);
    FitSizeToModels();
    MarkTransformDirty();
}

int CGUIDrawable::GetComponentSize() const { return modelHolder ? modelHolder->GetComponentSize() : 0; }

// The orientation is only stored; the size follows it at the next FitSizeToModels.
void CGUIDrawable::SetModelOrientation(int orientation) { CreateModelHolder().SetOrientation(orientation); }

int CGUIDrawable::GetModelOrientation() const { return modelHolder ? modelHolder->GetOrientation() : 0; }

// The length that the end pieces in slots 0 and 2 take along the axis, whatever the component
// count. An orientation other than moLeftRight is measured vertically.
int CGUIDrawable::GetFixedLength() const
{
    if (!modelHolder) return 0;
    const bool alongX = modelHolder->GetOrientation() == CGUIModel::moLeftRight;
    return int(AxisExtent(modelHolder->GetModel(0), alongX) + AxisExtent(modelHolder->GetModel(2), alongX));
}

// Counts the whole components that fit between the ends. A length of 100 with 16 fixed and
// components of 20 gives 84 / 20 = 4.
int CGUIDrawable::GetComponentCount(int length, int fixed) const
{
    if (!modelHolder || fixed >= length) return 0;
    const bool alongX = modelHolder->GetOrientation() == CGUIModel::moLeftRight;
    const int extent = int(AxisExtent(modelHolder->GetModel(1), alongX));
    // A missing or very thin component truncates to an extent of 0 and must not reach the
    // division.
    return extent > 0 ? (length - fixed) / extent : 0;
}

// The length that whole components really fill: 100 becomes 16 + 4 * 20 = 96 with the numbers
// above. A length below the fixed part comes back as the fixed part, so the result can exceed the
// request.
int CGUIDrawable::SnapLength(int length, int) const
{
    if (!modelHolder) return length;
    const bool alongX = modelHolder->GetOrientation() == CGUIModel::moLeftRight;
    const int fixed = GetFixedLength();
    const int extent = int(AxisExtent(modelHolder->GetModel(1), alongX));
    return fixed + GetComponentCount(length, fixed) * extent;
}

// Returns the length taken, which can differ from the one asked for once there are models. The
// axis argument picks the side only when there is no holder; otherwise the holder's orientation
// decides.
int CGUIDrawable::SetLengthInComponents(int length, int axis)
{
    if (!modelHolder) {
        if (axis == CGUIModel::moLeftRight)
            SetWidth(length, true);
        else
            SetHeight(length, true);
        return length;
    }
    // The count must be set before the fit, which multiplies the middle piece by it.
    modelHolder->SetComponentSize(GetComponentCount(length, GetFixedLength()));
    FitSizeToModels();
    MarkTransformDirty();
    return SnapLength(length, axis);
}

// Model slots -----------------------------------------------------------------

void CGUIDrawable::SetModelSlot(int slot, const char* fileName)
{
    if (slot < 0 || slot >= CGUIModel::kSlotCount) return;
    const char* name = fileName ? fileName : "";
    // Clearing a slot of a drawable without models changes nothing; making a
    // holder for it would hide the fallback look behind an empty model.
    if (!modelHolder && !*name) return;
    CGUIModel& holder = CreateModelHolder();
    // Setting the same name again does not reload the file or rebuild anything.
    if (holder.GetModelName(slot) == name) return;
    ReleaseGraphics(false, false, true);
    // An empty name or a file that does not load leaves the slot empty.
    holder.SetModelByName(slot, name);
    // This may destroy the holder when the last model is gone, so the reference above must not be
    // used after it.
    OnModelChanged();
}

void CGUIDrawable::SetModel(jrx::CBasicModel* model, bool keepOld)
{
    // The old model's geometry goes first, or the re-collection would add
    // the new one beside it.
    ReleaseGraphics(false, false, true);
    CreateModelHolder().SetModel(0, model, keepOld);
    OnModelChanged();
}

const char* CGUIDrawable::GetModelName(int slot) const
{
    return modelHolder ? modelHolder->GetModelName(slot).CStr() : "";
}

// Decides between the two looks after a slot changes. With a model in some slot the drawable is
// fitted and collected again; with none the holder is dropped, which lets UpdateGraphics build the
// fallback look.
void CGUIDrawable::OnModelChanged()
{
    const bool anyModel =
        modelHolder && (modelHolder->GetModel(0) || modelHolder->GetModel(1) || modelHolder->GetModel(2));
    if (anyModel) {
        FitSizeToModels();
        MarkForCollection(false, true);
        SetPostLoadHookEnabled(false);
        return;
    }
    ReleaseGraphics(false, false, true);
    modelHolder.reset();
    SetPostLoadHookEnabled(true);
    MarkForCollection(false, true);
    // UpdateGraphics keeps an existing canvas unless this is set.
    needsRebuild = true;
}

// Tint ------------------------------------------------------------------------

namespace {

// Gives every collected mesh of a root a created copy of its material, changed
// by `edit`; the root keeps a reference on each copy until it is dropped.
template <class Edit>
void RetintCollectedMeshes(CGUIGraphicsRoot& data, Edit edit)
{
    for (SGUIMesh& mesh : data.meshes) {
        auto* full = dynamic_cast<jrx::CMaterialManager*>(mesh.materials);
        if (!full || mesh.materialId <= 0) continue;
        jrx::CMaterialDesc desc(full->GetTextureManager(), full->GetProgramManager());
        // The edit starts from the mesh's current material, so a new colour keeps an alpha set by
        // an earlier retint.
        if (!full->GetMaterialDesc(desc, mesh.materialId)) continue;
        edit(desc);
        const int created = full->AddMaterial(desc);
        // A mesh whose copy cannot be added keeps its present material.
        if (created < 0) continue;
        full->AddRefMaterial(created);
        data.AddCreatedMaterial(full, created);
        mesh.materialId = created;
    }
}

}  // namespace

void CGUIDrawable::SetModelColor(const float rgb[3], bool recursive, bool noRebuild)
{
    // The alpha is kept from the holder, as this call changes only the colour.
    const float alpha = modelHolder ? modelHolder->GetColor()[3] : 1.0f;
    const float rgba[4] = {rgb[0], rgb[1], rgb[2], alpha};
    CGUIGraphicsRoot* data = IsTopLevelOrRoot() ? rootData.get() : nullptr;
    if (recursive && data && !data->collectAll) {
        // Recolour the collected meshes in place: the children need no
        // rebuild.
        RetintCollectedMeshes(*data, [rgb](jrx::CMaterialDesc& desc) { std::copy(rgb, rgb + 3, desc.colour.begin()); });
        // The flag travels down to the children, which then store the colour without releasing
        // what was just recoloured.
        noRebuild = true;
    }
    bool rebuildThis = !noRebuild;
    if (modelHolder) {
        const float* old = modelHolder->GetColor();
        if (std::equal(rgba, rgba + 4, old)) rebuildThis = false;
        // Stored even when nothing is rebuilt, so that a later collection finds the current
        // colour.
        modelHolder->SetColor(rgba);
    }
    if (rebuildThis) {
        ReleaseGraphics(false, false, true);
        MarkForCollection(false, true);
    }
    if (!recursive) return;
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->SetModelColor(rgb, true, noRebuild);
}

void CGUIDrawable::SetModelAlpha(float alpha, bool recursive, bool noRebuild)
{
    // The caption fades with the models, also on a drawable that has none.
    text.SetAlpha(alpha);
    CGUIGraphicsRoot* data = IsTopLevelOrRoot() ? rootData.get() : nullptr;
    if (recursive && data && !data->collectAll) {
        RetintCollectedMeshes(*data, [alpha](jrx::CMaterialDesc& desc) { desc.colour[3] = alpha; });
        noRebuild = true;
    }
    bool rebuildThis = !noRebuild;
    if (modelHolder) {
        const float* old = modelHolder->GetColor();
        if (old[3] == alpha) rebuildThis = false;
        // The old colour is copied out before SetColor, so nothing is read through the pointer
        // after the holder changes.
        const float rgba[4] = {old[0], old[1], old[2], alpha};
        modelHolder->SetColor(rgba);
    }
    if (rebuildThis) {
        ReleaseGraphics(false, false, true);
        MarkForCollection(false, true);
    }
    if (!recursive) return;
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->SetModelAlpha(alpha, true, noRebuild);
}

// Texture animations ----------------------------------------------------------

void CGUIDrawable::PlayTextureAnimations(bool recursive)
{
    // A hidden drawable holds back its whole subtree.
    if (IsHidden()) return;
    ForEachModel(modelHolder.get(), [](jrx::DummyModel& model) { model.PlayTextureAnimations(); });
    if (!recursive) return;
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->PlayTextureAnimations(true);
}

// Unlike starting, stopping ignores visibility and takes in the children each time, so animations
// under a hidden drawable end too.
void CGUIDrawable::StopTextureAnimations()
{
    ForEachModel(modelHolder.get(), [](jrx::DummyModel& model) { model.StopTextureAnimations(); });
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->StopTextureAnimations();
}

bool CGUIDrawable::HasTextureAnimations() const
{
    bool any = false;
    ForEachModel(modelHolder.get(), [&](jrx::DummyModel& model) {
        const jrx::CBasicMaterialManager* materials = model.GetMaterialManager();
        // A single texture on any mesh is enough. Children are not asked.
        for (int i = 0; materials && i < model.GetMeshCount(); ++i)
            any = any || materials->GetTextureCount(model.GetMaterialId(i)) > 0;
    });
    return any;
}

// Graphics roots --------------------------------------------------------------

void CGUIDrawable::MakeGraphicsRoot(CGUIDrawable* child)
{
    if (child) child->SetRootForGraphics(true);
}

// The group is what RunOverlays compares: 0 draws the overlay before the nested roots, 1 after
// them.
void CGUIDrawable::SetChildrenAreRoots(int group)
{
    childrenAreRoots = true;
    overlayGroup = group;
    for (int i = 0; i < GetChildCount(); ++i) MakeGraphicsRoot(ChildDrawable(i));
}

void CGUIDrawable::SetSeparateText(bool on)
{
    if (separateText == on) return;
    if (on) {
        // The collected caption is given up here, since DrawBlendedTree draws it directly while
        // the flag is set. Switching off marks the text for collection again.
        ReleaseGraphics(true, false, false);
        separateText = true;
        return;
    }
    separateText = false;
    MarkForCollection(true, false);
}
