// Drawing of collected meshes: the opaque and blended passes of a graphics
// root, the walks that draw a top-level window with its fallback looks,
// nested roots and overlays, and the depth masks.
#include <climits>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/graphics/GUIDrawCalls.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

bool IsBlendedMesh(const SGUIMesh& mesh)
{
    // A mesh without materials or with a negative id counts as opaque.
    return mesh.materials && mesh.materialId >= 0 && mesh.materials->GetTransparency(mesh.materialId) == 2;
}

// Whether mesh `m` belongs to the pass.
bool InPass(const SGUIMesh& mesh, bool blended)
{
    if (blended) return mesh.clip.depthKey != INT_MIN && IsBlendedMesh(mesh);
    return !IsBlendedMesh(mesh);
}

// Draws from client memory with interleaved floats: the position first, then the texture
// coordinates at float 3. A vertexSize of 8 gives a stride of 32 bytes. DrawMeshes must have
// enabled the vertex array and unbound the buffers.
void DrawVisible(const SGUIMesh& mesh)
{
    const GLsizei stride = GLsizei(mesh.vertexSize * sizeof(float));
    glVertexPointer(3, GL_FLOAT, stride, mesh.display.data());
    const bool textured = mesh.format[jrx::vcTexSet0] >= 2;
    if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, mesh.display.data() + 3);
    }
    if (mesh.indexSize == 2) {
        thread_local std::vector<uint16_t> shorts;
        // The visible indices are narrowed to 16 bits, so they must stay below 65536. The vector
        // is kept per thread to reuse its memory between meshes.
        shorts.assign(mesh.visible.begin(), mesh.visible.begin() + mesh.visibleCount);
        GUIDrawElements(mesh.visibleCount, 2, shorts.data());
    } else {
        GUIDrawElements(mesh.visibleCount, 4, mesh.visible.data());
    }
    if (textured) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace

// Draws one pass over the meshes collected in this root, with the matrix already set by the
// caller. Each mesh applies its own clip and material.
void CGUIDrawable::DrawMeshes(bool blended, const SClipRect* outerClip)
{
    const CGUIGraphicsRoot* data = rootData.get();
    if (!data || data->meshes.empty()) return;
    const GLboolean textures = glIsEnabled(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_2D);
    // Blended meshes test depth but do not write it, or they would hide what is drawn behind them
    // later.
    if (blended) glDepthMask(GL_FALSE);
    // With a buffer bound, OpenGL would read the client pointers in DrawVisible as offsets into
    // it.
    if (jrx::glBindBufferARB) jrx::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    if (jrx::glBindBufferARB) jrx::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    CGUIWndManager* manager = GetManager();
    const DesktopWnd* desktop = GetDesktop();
    for (const int32_t index : data->drawOrder) {
        const SGUIMesh& mesh = data->meshes[size_t(index)];
        // The draw order must list the meshes with key INT_MIN first, because the opaque pass ends
        // at the first other key.
        if (!blended && mesh.clip.depthKey != INT_MIN) break;
        if (!InPass(mesh, blended) || mesh.visibleCount == 0) continue;
        bool scissor = false;
        if (mesh.clip.clipped) {
            const SGUIClipKey& c = mesh.clip;
            // An empty clip rectangle hides the mesh entirely.
            if (c.width <= 0 || c.height <= 0) continue;
            // Under an outer clip a mesh keeps its own rectangle when any of
            // its sides lies inside the outer one (drop-down lists reach out
            // of their parents).
            const bool own = !outerClip || outerClip->right >= c.x + c.width || outerClip->bottom >= c.y + c.height ||
                             c.x >= outerClip->left || c.y >= outerClip->top;
            // Only a rectangle that passes the outer one on all four sides sets no scissor of its
            // own: one at 0 with size 100 against an outer clip from 10 to 50 fails each test.
            if (own && desktop && manager) {
                const int in[4] = {c.x, c.y, c.width, c.height};
                int out[4] = {};
                desktop->GuiRectToWindow(in, out, true);
                manager->Scissor(out[0], out[1], out[2], out[3]);
                scissor = true;
            }
        }
        int mask = 0;
        int32_t units[16] = {};
        jrx::AttributeBindingList attributes;
        if (mesh.materials) mesh.materials->ApplyMaterial(mesh.materialId, 0, mask, units, attributes);
        DrawVisible(mesh);
        if (mesh.materials) mesh.materials->UnapplyMaterial(mesh.materialId, 0);
        if (scissor) glDisable(GL_SCISSOR_TEST);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    if (blended) glDepthMask(GL_TRUE);
    if (!textures) glDisable(GL_TEXTURE_2D);
}

// Draws the overlays of one group, parents before children. The dragged control is left out
// because Render draws it last.
void CGUIDrawable::RunOverlays(int group, CGUIDrawable* dragged)
{
    if (IsHidden()) return;
    if (!IsTopLevel() && overlayGroup == group && this != dragged) DrawOverlay();
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        // A graphics root runs its own subtree's overlays in its Render.
        if (!child->IsTopLevelOrRoot()) child->RunOverlays(group, dragged);
    }
}

// Draws a root in layers: opaque meshes and looks, blended meshes, overlays of group 0, nested
// roots, overlays of group 1. A top-level window adds the dragged control on top.
void CGUIDrawable::Render()
{
    if (IsHidden()) return;
    const bool top = IsTopLevel();
    if (top) {
        glPushMatrix();
        glTranslatef(float(posX), float(posY), float(layer + depthOffset));
    }
    std::vector<CGUIDrawable*>& deferred = RootData().deferredRoots;
    deferred.clear();
    DrawOpaqueTree(deferred);
    DrawBlendedTree();
    auto* dragged = static_cast<CGUIDrawable*>(GetDraggedControl());
    RunOverlays(0, dragged);
    // The loop walks a copy, so it stays valid if the shared list is cleared or refilled during a
    // nested Render.
    const std::vector<CGUIDrawable*> roots = deferred;
    for (CGUIDrawable* root : roots)
        if (root != dragged) root->Render();
    RunOverlays(1, dragged);
    if (top && dragged && dragged != this) {
        dragged->Render();
        // RunOverlays passed over the dragged control, so its overlay has to be drawn here.
        if (dragged->childrenAreRoots) dragged->DrawOverlay();
    }
    if (top) glPopMatrix();
}

// Needs an existing canvas. The collected transform is applied on top of the current matrix, so
// the caller must have placed the root.
void CGUIDrawable::DrawCanvas()
{
    SClipRect rect;
    const bool clipped = ApplyClipForDrawing(rect);
    glPushMatrix();
    glMultMatrixf(collected.transform);
    // The looks list their rectangles in either turning sense, and the
    // desktop draws its scenes with back faces culled: a flat look has no
    // back to hide.
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    canvas->Draw();
    if (culling) glEnable(GL_CULL_FACE);
    glPopMatrix();
    if (clipped) glDisable(GL_SCISSOR_TEST);
}

// Draws this root's opaque meshes, then walks the children for their canvases. Children that are
// roots are only gathered, for Render to draw later.
void CGUIDrawable::DrawOpaqueTree(std::vector<CGUIDrawable*>& deferred)
{
    if (IsHidden()) return;
    const bool top = IsTopLevel();
    const bool nestedRoot = !top && rootForGraphics;
    // Without models, a clipped drawable ends the walk for its children too.
    if (!modelHolder && IsClippedAway()) return;
    if (nestedRoot) {
        glPushMatrix();
        // The position is absolute, so the window's translation must not stay in the matrix: a
        // root at 120 in a window at 100 would land at 220.
        glLoadIdentity();
        glTranslatef(float(GetAbsoluteX()), float(GetAbsoluteY()), float(GetZ()));
    }
    if (top || (nestedRoot && !IsClippedAway())) {
        SClipRect rect;
        const bool outer = !top && ApplyClipForDrawing(rect);
        DrawMeshes(false, outer ? &rect : nullptr);
        if (!top) glDisable(GL_SCISSOR_TEST);
    }
    // A nested root with models leaves its canvas to DrawBlendedTree, which draws it over the
    // blended meshes.
    if (canvas && (!modelHolder || (!top && !rootForGraphics))) DrawCanvas();
    if (!IsDisabled() || drawChildrenWhenDisabled) {
        for (int i = 0; i < GetChildCount(); ++i) {
            CGUIDrawable* child = ChildDrawable(i);
            if (child->IsTopLevelOrRoot())
                deferred.push_back(child);
            else
                child->DrawOpaqueTree(deferred);
        }
    }
    if (nestedRoot) glPopMatrix();
}

// Handles this drawable alone, without walking the children: the blended meshes come from the
// root's collected data.
void CGUIDrawable::DrawBlendedTree()
{
    if (IsHidden()) return;
    const bool top = IsTopLevel();
    const bool clippedAway = !top && (rootForGraphics || separateText) && IsClippedAway();
    bool pushed = false;
    if (top || (rootForGraphics && !clippedAway)) {
        SClipRect rect;
        bool outer = false;
        if (!top) {
            glPushMatrix();
            glLoadIdentity();
            glTranslatef(float(GetAbsoluteX()), float(GetAbsoluteY()), float(GetZ()));
            pushed = true;
            outer = ApplyClipForDrawing(rect);
        }
        DrawMeshes(true, outer ? &rect : nullptr);
        if (!top) glDisable(GL_SCISSOR_TEST);
        // What a root owes over its models lies over all of them, the
        // blended ones too, whatever depth they wrote.
        if (!top && modelHolder && canvas) {
            const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
            // Without this the depth written by the models could cut into the canvas.
            glDisable(GL_DEPTH_TEST);
            DrawCanvas();
            if (depthTest) glEnable(GL_DEPTH_TEST);
        }
    }
    if (separateText && !clippedAway && CaptionHasText()) {
        // The caption of a separate-text root, drawn directly in its state's
        // colour.
        SClipRect rect;
        const bool clipped = ApplyClipForDrawing(rect);
        glPushMatrix();
        glMultMatrixf(collected.transform);
        text.Draw(visualState, 1.0f);
        glPopMatrix();
        if (clipped) glDisable(GL_SCISSOR_TEST);
    }
    // The matrix is popped only now because the caption above is placed in it as well.
    if (pushed) glPopMatrix();
}

// Depth masks -----------------------------------------------------------------

namespace {

// A depth-only quad: colour writes off, the depth test always passing.
void DepthQuad(float left, float top, float right, float bottom, float z)
{
    GLint function = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &function);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL_ALWAYS lets the quad replace nearer depths too. OpenGL writes no depth while the depth
    // test is disabled, so it must be on.
    glDepthFunc(GL_ALWAYS);
    glBegin(GL_QUADS);
    glVertex3f(left, top, z);
    glVertex3f(left, bottom, z);
    glVertex3f(right, bottom, z);
    glVertex3f(right, top, z);
    glEnd();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GLenum(function));
}

}  // namespace

// Sets the depth of the drawable's rectangle to z -4096, in absolute coordinates and apart from
// the caller's matrix.
void CGUIDrawable::DrawDepthMaskFar()
{
    glPushMatrix();
    glLoadIdentity();
    const float x = float(GetAbsoluteX()), y = float(GetAbsoluteY());
    DepthQuad(x, y, x + float(width), y + float(height), -4096.0f);
    glPopMatrix();
}

// Writes the drawable's own depth over its rectangle. Unlike the far mask, it adds to the current
// matrix.
void CGUIDrawable::DrawDepthMask()
{
    glPushMatrix();
    glTranslatef(float(GetAbsoluteX()), float(GetAbsoluteY()), float(GetZ()));
    DepthQuad(0.0f, 0.0f, float(width), float(height), 0.0f);
    glPopMatrix();
}
