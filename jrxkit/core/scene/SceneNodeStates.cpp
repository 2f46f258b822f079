// Hidden and disabled states, FLAGS setters, pass masks and the node's screen
// and debug views.
#include <GL/gl.h>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/scene/CameraHost.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace jrx {

namespace {

// Keeps each node's own hidden and disabled flags in step with cached in-tree results, and holds
// the flag setters, pass masks and debug drawing. Setting a flag pushes the cached result down the
// subtree without looking upward; clearing one recomputes it from the node's and its ancestors'
// flags, since another cause may remain. A disabled node also counts as hidden, so disabling and
// enabling refresh both caches.
constexpr uint32_t kAllPasses = 0xFFFFFFFFu;

}  // namespace

// --- hidden and disabled ------------------------------------------------------

void SceneNode::Hide()
{
    if (hidden) return;
    hidden = 1;
    MarkHiddenSubtree();
}

void SceneNode::Unhide()
{
    if (!hidden) return;
    hidden = 0;
    RecomputeHidden();
}

// Clears the hidden flag on this node and all its descendants. Disabled flags and hidden ancestors
// are left alone, so the subtree can still be hidden in the tree afterwards.
void SceneNode::Show()
{
    Unhide();
    for (SceneNode* child : children) child->Show();
}

void SceneNode::Disable()
{
    if (disabled) return;
    disabled = 1;
    MarkHiddenSubtree();
    MarkDisabledSubtree();
}

void SceneNode::Enable()
{
    if (!disabled) return;
    disabled = 0;
    RecomputeHidden();
    RecomputeDisabled();
}

// Walks the nodes' own flags up to the root and not the cached results, so the recompute methods
// can rely on it while the caches are stale.
bool SceneNode::IsShownInTree() const
{
    for (const SceneNode* node = this; node; node = node->parent)
        if (node->hidden || node->disabled) return false;
    return true;
}

bool SceneNode::IsDisabledInTree() const
{
    for (const SceneNode* node = this; node; node = node->parent)
        if (node->disabled) return true;
    return false;
}

void SceneNode::MarkHiddenSubtree()
{
    // Passes are dirtied only when the cached state changes; the walk still goes on below nodes
    // that were already marked.
    if (!hiddenInTree) {
        hiddenInTree = 1;
        dirtyPassMask = kAllPasses;
    }
    for (SceneNode* child : children) child->MarkHiddenSubtree();
}

void SceneNode::MarkDisabledSubtree()
{
    disabledInTree = 1;
    dirtyPassMask = kAllPasses;
    for (SceneNode* child : children) child->MarkDisabledSubtree();
}

void SceneNode::RecomputeHiddenOne()
{
    const bool shown = !hidden && !disabled && (!parent || parent->IsShownInTree());
    // Equal values mean the cache is wrong, as it holds the opposite of shown: hiddenInTree 1 with
    // shown true becomes 0 and dirties all passes, while 1 with shown false stays untouched.
    if ((hiddenInTree != 0) == shown) {
        hiddenInTree = shown ? 0 : 1;
        dirtyPassMask = kAllPasses;
    }
}

void SceneNode::RecomputeHidden()
{
    RecomputeHiddenOne();
    for (SceneNode* child : children) child->RecomputeHidden();
}

void SceneNode::RecomputeDisabled()
{
    disabledInTree = (disabled || (parent && parent->IsDisabledInTree())) ? 1 : 0;
    for (SceneNode* child : children) child->RecomputeDisabled();
}

// Refreshes both caches for the subtree in one walk and leaves dirtyPassMask alone, unlike
// RecomputeHiddenOne.
void SceneNode::RecomputeStates()
{
    const bool shown = !hidden && !disabled && (!parent || parent->IsShownInTree());
    hiddenInTree = shown ? 0 : 1;
    disabledInTree = (disabled || (parent && parent->IsDisabledInTree())) ? 1 : 0;
    for (SceneNode* child : children) child->RecomputeStates();
}

void SceneNode::ClearMergedUpward()
{
    for (SceneNode* node = this; node; node = node->parent) node->merged = 0;
}

// --- FLAGS ------------------------------------------------------------------------

void SceneNode::SetFlags(uint32_t bits, bool on, bool recursive)
{
    flags = on ? (flags | bits) : (flags & ~bits);
    if (recursive)
        for (SceneNode* child : children) child->SetFlags(bits, on, true);
}

void SceneNode::SetRenderModeIndex(int index, bool recursive)
{
    renderModeIndex = index;
    if (recursive)
        for (SceneNode* child : children) child->SetRenderModeIndex(index, true);
}

void SceneNode::SetName(const char* text, bool recursive)
{
    name = text;
    if (recursive)
        for (SceneNode* child : children) child->SetName(text, true);
}

void SceneNode::SetAdvancedLighting(bool on, bool recursive)
{
    if (!on) {
        SetFlags(kAdvancedLighting, false, recursive);
        return;
    }
    // Leaves whose material refuses lighting (blend mode 3) clear the bit
    // again when their material manager exists; the stand-in leaves carry
    // no material.
    SetFlags(kAdvancedLighting, true, true);
    if (!(flags & kAdvancedLighting) && (flags & kNewNode)) flags &= ~kNewNode;
    if (recursive)
        for (SceneNode* child : children) child->SetAdvancedLighting(true, true);
}

void SceneNode::SetShadowReceiver(bool on, bool recursive)
{
    // False here because the loop below does the descent; passing recursive on would walk the
    // subtrees again at each level.
    SetFlags(kShadowReceiver, on, false);
    if (recursive)
        for (SceneNode* child : children) child->SetShadowReceiver(on, true);
}

// --- pass masks ---------------------------------------------------------------------

void SceneNode::SetPassDirty(uint32_t mask, bool recursive)
{
    dirtyPassMask |= mask;
    if (recursive)
        for (SceneNode* child : children) child->SetPassDirty(mask, true);
}

void SceneNode::MarkAllDirty(bool recursive) { SetPassDirty(kAllPasses, recursive); }

// The pass must lie in 0 to 31, the width of the mask; pass 3 clears the bit of value 8 and keeps
// the rest.
void SceneNode::ClearVisibleRecursive(int pass)
{
    visiblePassMask &= ~(1u << pass);
    for (SceneNode* child : children) child->ClearVisibleRecursive(pass);
}

// --- screen and debug views -----------------------------------------------------------

bool SceneNode::ProjectCenterToScreen(float out[2]) const
{
    // Without a scene or a current camera the method returns false and out keeps its old contents.
    const SceneCamera* camera = scene ? scene->GetCurrentCamera() : nullptr;
    if (!camera) return false;
    SVec3 p = (boundBox.max + boundBox.min) * 0.5f;
    if (worldMatrix) worldMatrix->TransformPointInPlace(p);
    p = camera->GetModelView().TransformPoint(p);
    p = camera->GetProjection().TransformPoint(p);
    float viewport[4];
    GetViewport(viewport);
    // Maps -1..1 to 0..size, so x = 0 in a viewport 800 wide gives 400. The viewport's origin is
    // not added: the result counts from its corner.
    out[0] = (p.x + 1.0f) * viewport[2] * 0.5f;
    out[1] = (p.y + 1.0f) * viewport[3] * 0.5f;
    return true;
}

void SceneNode::DrawBoundBoxesDebug(bool recursive) const
{
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 0.0f);
    glLineWidth(3.0f);
    DrawBoundBoxes(recursive);
    glPopAttrib();
}

void SceneNode::DrawBoundBoxes(bool recursive) const
{
    // The matrix is popped before the children are drawn, as each node applies its own world
    // matrix; keeping it would stack this node's transform on the child's.
    glPushMatrix();
    if (worldMatrix) glMultMatrixf(worldMatrix->m);
    const float colour[3] = {1.0f, 1.0f, 0.0f};
    boundBox.Draw(colour, true);
    glPopMatrix();
    if (recursive)
        for (const SceneNode* child : children) child->DrawBoundBoxes(true);
}

}  // namespace jrx
