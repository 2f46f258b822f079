// The layout of a drawable's models: sizing from the models, the component
// arithmetic along the orientation axis, model scaling, and which model
// parts a visual state shows.
#include <algorithm>

#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/model/GUIModel.h"

namespace {

// The state letters, indexed by visual state.
const char kStateLetters[] = "DFAVXPUCRQST";

float AxisExtent(const jrx::CBasicModel* model, bool alongX)
{
    float width = 0.0f, height = 0.0f;
    CGUIModel::GetModelExtent(model, width, height);
    return alongX ? width : height;
}

}  // namespace

bool CGUIDrawable::IsPartShownInState(const char* name, int state)
{
    if (!name || state < 0 || state >= kGUIVisualStateCount) return false;
    for (int i = 0; i < 12 && name[i]; ++i) {
        if (name[i] == '_') return false;
        if (name[i] == kStateLetters[state]) return true;
    }
    return false;
}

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
    if (modelHolder->KeepsSizeWithoutComponents() && modelHolder->GetComponentSize() == 0) {
        MarkTransformDirty();
        return;
    }
    const jrx::CBasicModel* model0 = modelHolder->GetModel(0);
    const jrx::CBasicModel* model1 = modelHolder->GetModel(1);
    float w = 0.0f, h = 0.0f;
    CGUIModel::GetModelExtent(model0, w, h);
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
    modelScaleType = type;
    if (!modelHolder) return;
    FitSizeToModels();
    MarkTransformDirty();
}

void CGUIDrawable::SetModelScaleX(float scale)
{
    if (scale == modelScaleX) return;
    modelScaleX = scale;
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
    modelScaleX = scaleX;
    modelScaleY = scaleY;
    MarkTransformDirty();
}

void CGUIDrawable::SetComponentSize(int count)
{
    CreateModelHolder().SetComponentSize(count);
    FitSizeToModels();
    MarkTransformDirty();
}

int CGUIDrawable::GetComponentSize() const { return modelHolder ? modelHolder->GetComponentSize() : 0; }

void CGUIDrawable::SetModelOrientation(int orientation) { CreateModelHolder().SetOrientation(orientation); }

int CGUIDrawable::GetModelOrientation() const { return modelHolder ? modelHolder->GetOrientation() : 0; }

int CGUIDrawable::GetFixedLength() const
{
    if (!modelHolder) return 0;
    const bool alongX = modelHolder->GetOrientation() == CGUIModel::moLeftRight;
    return int(AxisExtent(modelHolder->GetModel(0), alongX) + AxisExtent(modelHolder->GetModel(2), alongX));
}

int CGUIDrawable::GetComponentCount(int length, int fixed) const
{
    if (!modelHolder || fixed >= length) return 0;
    const bool alongX = modelHolder->GetOrientation() == CGUIModel::moLeftRight;
    const int extent = int(AxisExtent(modelHolder->GetModel(1), alongX));
    return extent > 0 ? (length - fixed) / extent : 0;
}

int CGUIDrawable::SnapLength(int length, int) const
{
    if (!modelHolder) return length;
    const bool alongX = modelHolder->GetOrientation() == CGUIModel::moLeftRight;
    const int fixed = GetFixedLength();
    const int extent = int(AxisExtent(modelHolder->GetModel(1), alongX));
    return fixed + GetComponentCount(length, fixed) * extent;
}

int CGUIDrawable::SetLengthInComponents(int length, int axis)
{
    if (!modelHolder) {
        if (axis == CGUIModel::moLeftRight)
            SetWidth(length, true);
        else
            SetHeight(length, true);
        return length;
    }
    modelHolder->SetComponentSize(GetComponentCount(length, GetFixedLength()));
    FitSizeToModels();
    MarkTransformDirty();
    return SnapLength(length, axis);
}
