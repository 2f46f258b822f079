// The drawable's hit test: the selection rectangle, or the parts of its
// models, and children that reach outside their parent first.
#include <cmath>
#include <cstring>

#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/model/GUIModel.h"

namespace {

bool IsHitPart(const jrx::CBasicModel& model, int index)
{
    const jrx::MeshBase* mesh = model.GetMesh(index);
    return mesh && mesh->GetName().CStr()[0] == '_';
}

// The mesh's vertical hit test at the whole point containing (x, y).
bool IsPointInMesh(const jrx::CBasicModel& model, int index, float x, float y)
{
    const jrx::MeshBase* mesh = model.GetMesh(index);
    return mesh && mesh->HitTestVertical(int(std::floor(x)), int(std::floor(y)));
}

// Model 0: its parts named with a leading "_" when it has any, else part 0.
bool HitHeadModel(const jrx::CBasicModel& model, float x, float y)
{
    bool anyNamed = false;
    for (int i = 0; i < model.GetMeshCount(); ++i) {
        if (!IsHitPart(model, i)) continue;
        anyNamed = true;
        if (IsPointInMesh(model, i, x, y)) return true;
    }
    return !anyNamed && IsPointInMesh(model, 0, x, y);
}

// Models 1 and 2: the first part named with a leading "_" when there is one,
// else every part.
bool HitRepeatedModel(const jrx::CBasicModel& model, float x, float y)
{
    for (int i = 0; i < model.GetMeshCount(); ++i)
        if (IsHitPart(model, i)) return IsPointInMesh(model, i, x, y);
    for (int i = 0; i < model.GetMeshCount(); ++i)
        if (IsPointInMesh(model, i, x, y)) return true;
    return false;
}

}  // namespace

bool CGUIDrawable::HitModels(int lx, int ly) const
{
    if (lx < 0 || lx >= width || ly < 0 || ly >= height) return false;
    const jrx::CBasicModel* head = modelHolder->GetModel(0);
    // The head is drawn scaled by the model scale (a fitted picture fills
    // the control), so its parts are tested where they are drawn; a head
    // scaled to nothing is never hit.
    if (head && modelScaleX != 0.0f && modelScaleY != 0.0f &&
        HitHeadModel(*head, float(lx) / modelScaleX, float(ly) / modelScaleY))
        return true;
    // The components follow the head along the orientation axis.
    float headWidth = 0.0f, headHeight = 0.0f;
    CGUIModel::GetModelExtent(head, headWidth, headHeight);
    const int orientation = modelHolder->GetOrientation();
    const bool alongX = orientation == CGUIModel::moLeftRight, alongY = orientation == CGUIModel::moTopDown;
    const float headLength = alongX ? headWidth : alongY ? headHeight : 0.0f;
    const float step = alongX ? modelHolder->GetComponentWidth() : alongY ? modelHolder->GetComponentHeight() : 0.0f;
    const int count = modelHolder->GetComponentSize();
    auto hitAt = [&](const jrx::CBasicModel& model, float shift) {
        return HitRepeatedModel(model, float(lx) - (alongX ? shift : 0.0f), float(ly) - (alongY ? shift : 0.0f));
    };
    if (const jrx::CBasicModel* component = modelHolder->GetModel(1))
        for (int k = 0; k < count; ++k)
            if (hitAt(*component, float(k) * step + headLength)) return true;
    const jrx::CBasicModel* end = modelHolder->GetModel(2);
    return end && hitAt(*end, float(count) * step + headLength);
}

// Runs for every child on every mouse move: everything but the plain
// rectangle test (always hit, children reaching outside, model parts) is a
// call of its own, so that the common path makes no call and saves no
// registers.
bool CGUIDrawable::HitTest(int x, int y, bool withOverflow)
{
    if (IsHidden()) return false;
    if (alwaysHit || (overflowCount > 0 && withOverflow) || (modelSelectionArea && modelHolder))
        return HitTestSpecial(x, y, withOverflow);
    return HitsSelectionRectangle(x, y);
}

bool CGUIDrawable::HitTestSpecial(int x, int y, bool withOverflow)
{
    if (alwaysHit) return true;
    if (overflowCount > 0 && withOverflow && HitsOverflowingChild(x, y)) return true;
    if (modelSelectionArea && HasModels()) {
        int absoluteX = 0, absoluteY = 0;
        GetAbsolutePosition(absoluteX, absoluteY);
        return HitModels(x - absoluteX, y - absoluteY);
    }
    return HitsSelectionRectangle(x, y);
}

bool CGUIDrawable::HitsOverflowingChild(int x, int y)
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        if (!child->IsHidden() && !child->IsDisabled() && child->overflowCount > 0 && child->HitTest(x, y, true))
            return true;
    }
    return false;
}

bool CGUIDrawable::HasModels() const
{
    return modelHolder && (modelHolder->GetModel(0) || modelHolder->GetModel(1) || modelHolder->GetModel(2));
}

void CGUIDrawable::SetSelectionAreaPosX(int value)
{
    selX = value;
    modelSelectionArea = false;
}

void CGUIDrawable::SetSelectionAreaPosY(int value)
{
    selY = value;
    modelSelectionArea = false;
}

void CGUIDrawable::SetSelectionAreaWidth(int value)
{
    selWidth = value;
    modelSelectionArea = false;
}

void CGUIDrawable::SetSelectionAreaHeight(int value)
{
    selHeight = value;
    modelSelectionArea = false;
}

void CGUIDrawable::ChangeOverflowCount(bool increase)
{
    for (CGUIDrawable* node = this; node; node = node->ParentDrawable()) node->overflowCount += increase ? 1 : -1;
}

CGUIHierarchyObject* CGUIDrawable::RemoveChild(CGUIHierarchyObject* child)
{
    const int carried = child && child->GetParent() == this ? static_cast<CGUIDrawable*>(child)->overflowCount : 0;
    CGUICmdTarget::RemoveChild(child);
    for (CGUIDrawable* node = this; carried != 0 && node; node = node->ParentDrawable()) node->overflowCount -= carried;
    return child;
}

bool CGUIDrawable::IsDoubleClick(int32_t& timerId)
{
    // A press while dragging counts only over the place where the drawable
    // was at the last press.
    if (drag.dragging) {
        const int x = GetMouseX() + posX - drag.pressPosX, y = GetMouseY() + posY - drag.pressPosY;
        if (!HitTest(x, y, true)) return false;
    }
    if (timerId >= 0 && HasTimer(timerId)) {
        KillTimer(timerId);
        timerId = -1;
        return true;
    }
    timerId = AddTimerOnce(GetDoubleClickTime(), "DoubleClick_system_timer", nullptr);
    return false;
}
