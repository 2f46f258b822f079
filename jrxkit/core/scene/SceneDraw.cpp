// Drawing a culled scene: the clear, the sky box, the optimized meshes and
// the render queue of a pass layer by layer with each node's GL state, the
// tree and pass-list walks, the screen quad, the view state and the debug
// drawing.
#include <algorithm>
#include <cmath>

#include "jrxkit/core/app/BasicOglWnd.h"
#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/particles/BasicParticle.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneLightNode.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneParticleNode.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/CollisionTree.h"

namespace jrx {

namespace {

// The window the scene drawing made current last.
BasicOglWnd* gCurrentWindow = nullptr;

// Whether the window needed making current.
bool MakeWindowCurrent(BasicOglWnd* window)
{
    // A null window means staying with the current one. The answer matters to RenderLayers, which
    // applies the camera again only after a real switch.
    if (!window || window == gCurrentWindow) return false;
    window->MakeCurrent();
    gCurrentWindow = window;
    return true;
}

// The colour mask when not all four channels are kept, and the clear.
void ApplyClear(const SClearDesc& clear)
{
    // Bits 1, 2, 4 and 8 stand for red, green, blue and alpha; a mask of 7 leaves alpha untouched.
    // The mask is set before the clear because glClear obeys it, and it stays in force afterwards.
    if ((clear.colourMask & 15) != 15)
        glColorMask((clear.colourMask & 1) != 0, (clear.colourMask & 2) != 0, (clear.colourMask & 4) != 0,
                    (clear.colourMask & 8) != 0);
    // With no buffer to clear the colour mask set above still applies.
    if (clear.flags == 0) return;
    glClearColor(clear.colour[0], clear.colour[1], clear.colour[2], clear.colour[3]);
    glClearDepth(clear.depth);
    glClearStencil(clear.stencil);
    GLbitfield bits = 0;
    if (clear.flags & SClearDesc::kColour) bits |= GL_COLOR_BUFFER_BIT;
    if (clear.flags & SClearDesc::kDepth) bits |= GL_DEPTH_BUFFER_BIT;
    if (clear.flags & SClearDesc::kStencil) bits |= GL_STENCIL_BUFFER_BIT;
    glClear(bits);
}

// Passes the constants to the shaders through texture coordinates: the eye in unit 7 and the first
// three matrix rows in units 4 to 6. The fourth row is not sent.
void SendObjectConstants(const SVec3& eye, const SMat4_4& rows)
{
    // The entry point is null where the multitexture extension is not available; the constants are
    // then skipped.
    if (!glMultiTexCoord4fvARB) return;
    const float e[4] = {eye.x, eye.y, eye.z, 1.0f};
    glMultiTexCoord4fvARB(GL_TEXTURE7_ARB, e);
    for (int r = 0; r < 3; ++r) {
        const float row[4] = {rows.Get(r, 0), rows.Get(r, 1), rows.Get(r, 2), rows.Get(r, 3)};
        glMultiTexCoord4fvARB(GLenum(GL_TEXTURE4_ARB + r), row);
    }
}

// Checks the kind before the cast, so callers can pass a node of another kind and get null.
SceneDummyModelLeaf* AsLeaf(SceneNode* node)
{
    return (node->GetKind() & SceneNode::kMeshLeaf) ? static_cast<SceneDummyModelLeaf*>(node) : nullptr;
}

// The effect of a particle node, else null.
CBasicParticle* AsEffect(SceneNode* node)
{
    return (node->GetKind() & SceneNode::kParticle) ? static_cast<SceneParticleNode*>(node)->GetEffect() : nullptr;
}

bool IsSkinnedModelLeaf(const SceneNode& node)
{
    // The comparison asks for the full kFullLeaf mask, not just one of its bits.
    if ((node.GetKind() & SceneNode::kFullLeaf) != SceneNode::kFullLeaf) return false;
    const MeshBase* mesh = static_cast<const SceneDummyModelLeaf&>(node).GetMesh();
    return mesh && mesh->GetMeshType() == 1 && mesh->GetLink();
}

// The FLAGS states a leaf is drawn with, undone in reverse order.
struct SLeafStates {
    static constexpr uint32_t kDepthTestOff = 0x2, kClockwise = 0x10, kDepthLEqual = 0x2000, kDepthWritesOn = 0x1000,
                              kDepthWritesOff = 0x4000, kPolygonOffset = 0x40000;
    uint32_t flags;
    uint32_t used;
    bool wroteDepthOn = false;

    // The caller names the flags it honours. A node with 0x12 drawn with only kClockwise usable
    // gets its front face switched, while the depth test stays on.
    SLeafStates(uint32_t nodeFlags, uint32_t usable) : flags(nodeFlags), used(nodeFlags & usable)
    {
        if (used & kDepthTestOff) glDisable(GL_DEPTH_TEST);
        if (used & kClockwise) glFrontFace(GL_CW);
        if (used & kDepthLEqual) glDepthFunc(GL_LEQUAL);
        if (used & kDepthWritesOn) {
            // The current depth mask is read first, so the destructor turns writes off only if
            // they were off before. That is the case in the transparent phase of DrawQueue, while
            // solids are drawn with writes on.
            GLboolean writes = GL_TRUE;
            glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
            if (!writes) {
                glDepthMask(GL_TRUE);
                wroteDepthOn = true;
            }
        }
        if (used & kDepthWritesOff) glDepthMask(GL_FALSE);
        if (used & kPolygonOffset) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative values pull the surface towards the viewer, so it wins over a surface lying
            // in the same plane.
            glPolygonOffset(-1.5f, -2.0f);
        }
    }
    // Puts back fixed values: no offset, GL_LESS, counter-clockwise fronts and the depth test on.
    // Only the switch to depth writes goes by what was found on entry.
    ~SLeafStates()
    {
        if (used & kPolygonOffset) glDisable(GL_POLYGON_OFFSET_FILL);
        if (used & kDepthWritesOff) glDepthMask(GL_TRUE);
        if (wroteDepthOn) glDepthMask(GL_FALSE);
        if (used & kDepthLEqual) glDepthFunc(GL_LESS);
        if (used & kClockwise) glFrontFace(GL_CCW);
        if (used & kDepthTestOff) glEnable(GL_DEPTH_TEST);
    }
    // A copy would undo the same states a second time.
    SLeafStates(const SLeafStates&) = delete;
    SLeafStates& operator=(const SLeafStates&) = delete;
};

SNodeDrawContext MakeContext(UScene* scene, bool depthOnly, int pass)
{
    SNodeDrawContext context;
    context.scene = scene;
    context.depthOnly = depthOnly;
    context.pass = pass;
    return context;
}

// A non-null matrix stands for one outstanding glPushMatrix. Each walk that uses a context ends
// with this call, which keeps the GL stack balanced.
void PopMatrix(SNodeDrawContext& context)
{
    if (context.matrix) glPopMatrix();
    context.matrix = nullptr;
}

}  // namespace

// --- view state and windows ------------------------------------------------------------

void UScene::SaveViewState(float viewport[4])
{
    // Pushes one entry on both matrix stacks, so a call has to be matched by one RestoreViewState
    // with the same viewport array. The model-view stack is left selected.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glGetFloatv(GL_VIEWPORT, viewport);
}

void UScene::RestoreViewState(const float viewport[4])
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Drawing code expects the model-view stack to be selected, so the projection mode does not
    // outlast the call.
    glMatrixMode(GL_MODELVIEW);
    glViewport(GLint(viewport[0]), GLint(viewport[1]), GLsizei(viewport[2]), GLsizei(viewport[3]));
}

void UScene::ClearWindow(BasicOglWnd* window, const SClearDesc* clear, bool restorePrevious)
{
    // Taken before the switch, which overwrites gCurrentWindow. If no window was current before,
    // the cleared one stays current.
    BasicOglWnd* previous = gCurrentWindow;
    MakeWindowCurrent(window);
    if (clear) ApplyClear(*clear);
    if (restorePrevious && previous) MakeWindowCurrent(previous);
}

// --- object constants and node set-up ----------------------------------------------------

void UScene::ResetObjectConstants() const
{
    // Starts a walk with world-space constants: the matrix is the identity and the eye is the
    // camera position as it stands.
    SMat4_4 identity;
    identity.SetIdentity();
    SendObjectConstants(cameraPosition, identity);
}

// A node under a model node with the billboard switch turns to the current
// camera: the matrix goes into the context's room. False for other nodes.
static bool BillboardMatrix(SNodeDrawContext& context, const SceneNode* node)
{
    const SceneNode* parent = node->GetParent();
    // The full kModelNode mask must be present before the cast to SceneModelNode.
    if (!parent || (parent->GetKind() & SceneNode::kModelNode) != SceneNode::kModelNode) return false;
    if (!static_cast<const SceneModelNode*>(parent)->IsBillboard()) return false;
    const SceneCamera* camera = context.scene->GetCurrentCamera();
    if (!camera) return false;
    const SVec3& a = camera->GetFrustum().left;
    const SVec3& f = camera->GetFrustum().dir;
    // Both angles come from the camera's direction vectors and not from its position, so the turn
    // is the same wherever the node stands.
    const float theta = Angle2DDeg(std::sqrt(f.x * f.x + f.y * f.y), f.z);
    const float phi = Angle2DDeg(a.x, a.y);
    SMat4_4 turn;
    turn.SetIdentity();
    turn.RotateDeg(180.0f - theta, {1.0f, 0.0f, 0.0f});
    turn.RotateDeg(270.0f - phi, {0.0f, 0.0f, 1.0f});
    // The parent's world matrix places the node and the turn is added to it; without a parent
    // matrix the turn is used alone. The result sits in the context because SetupNodeDraw keeps a
    // pointer to it after this function returns.
    if (parent->GetWorldMatrix())
        parent->GetWorldMatrix()->PreMultiplyTo(turn, context.billboard);  // parent world, then the turn
    else
        context.billboard = turn;
    return true;
}

// The node's matrix pushed (when it differs from the context's), the
// skinned state noted and the object constants sent.
static void SetupNodeDraw(SNodeDrawContext& context, SceneNode* node)
{
    // A particle node gets no matrix of its own here, since its effect carries a world matrix.
    const SMat4_4* matrix = (node->GetKind() & SceneNode::kParticle) ? nullptr : node->GetWorldMatrix();
    const bool billboard = BillboardMatrix(context, node);
    if (billboard) matrix = &context.billboard;
    // After a skinned leaf the constants count as changed, so the next node that uses them sends
    // them again even under the same matrix.
    bool changed = context.skinned;
    // Matrices are compared by address, so neighbours sharing one need no new push. A billboard's
    // address is the same each time while its content was just rewritten, so it is loaded again
    // regardless.
    if (matrix != context.matrix || billboard) {
        // The old matrix comes off before the new one goes on, so a context holds at most one
        // stack entry and a node's matrix is not multiplied onto its neighbour's.
        PopMatrix(context);
        if (matrix) {
            glPushMatrix();
            glMultMatrixf(matrix->m);
        }
        context.matrix = matrix;
        changed = true;
    }
    context.skinned = IsSkinnedModelLeaf(*node);
    const uint32_t flags = node->GetFlags();
    // Sending is skipped when neither the matrix nor the skinned state asks for it; a skinned leaf
    // gets its constants each time.
    if (node->IsMerged() || (flags & SceneNode::kNeverDrawn) || (!changed && !context.skinned)) return;
    // Nodes with neither flag leave the constants of the previous node in place.
    if (!(flags & (SceneNode::kWorldConstants | SceneNode::kObjectConstants))) return;
    const SVec3& camera = context.scene->GetCameraPosition();
    SMat4_4 m;
    SVec3 eye = camera;
    if (!context.matrix) {
        m.SetIdentity();
    } else if (flags & SceneNode::kObjectConstants) {
        // Object constants are the inverse world matrix and the eye in object space. With a node
        // at (10, 0, 0) and the camera at (12, 0, 0) the eye becomes (2, 0, 0). The leaf's stored
        // inverse saves the calculation; other nodes have it computed here.
        const bool leaf = (node->GetKind() & SceneNode::kFullLeaf) == SceneNode::kFullLeaf;
        if (leaf && node->GetInverseWorldMatrix())
            m = *node->GetInverseWorldMatrix();
        else
            context.matrix->Inverse(m);
        eye = m.TransformPoint(camera);
    } else {
        // World constants keep the eye in world space and send the node's matrix itself. If a node
        // has both flags, the object branch above wins.
        m = *context.matrix;
    }
    // Units 4-6 take the matrix's rows, each with its translation last.
    SendObjectConstants(eye, m);
}

int UScene::RenderModeFlags(int index) const
{
    // A missing table or an index outside it answers 0, so callers can pass a node's index
    // unchecked.
    return renderModes && index >= 0 && index < renderModeCount ? renderModes[size_t(index)].flags : 0;
}

bool UScene::DrawNode(SNodeDrawContext& context, SceneNode* node)
{
    const int pass = context.pass;
    // A missing visible bit answers false. Below these two tests the answer is true even when
    // nothing is drawn, so the walk goes on.
    if (!(node->GetVisiblePassMask() & (1u << pass))) return false;
    // With material groups, merged nodes are drawn from the optimized records; drawing them here
    // as well would show them twice.
    if (HasMaterialGroups() && node->IsMerged()) return false;
    SceneDummyModelLeaf* leaf = AsLeaf(node);
    const bool selected = ((node->GetFlags() & SceneNode::kTransparentSelect) != 0) == GetTransparentSelect();
    if (!leaf || !selected || !leaf->GetMesh()) return true;
    if (context.depthOnly) {
        // The depth-only walk covers main tree leaves alone and applies none of the SLeafStates.
        if (!(node->GetFlags() & SceneNode::kMainTree)) return true;
        SetupNodeDraw(context, node);
        CBasicMaterialManager* materials = leaf->GetMaterialManager();
        // An alpha-tested material has holes that must not leave depth, so such a leaf is drawn
        // with a different mode than a solid one. Material -1 means none and is not looked up.
        const bool alphaTested = materials && leaf->GetMaterial() != -1 && materials->GetAlphaTest(leaf->GetMaterial());
        int32_t unitSets[16];
        std::fill(std::begin(unitSets), std::end(unitSets), -1);
        AttributeBindingList none;
        leaf->GetMesh()->Draw(alphaTested ? 32 : 34, false, 1, unitSets, none, 0);
        return true;
    }
    SetupNodeDraw(context, node);
    // The object lives until the return, so the states are undone after the mesh is drawn. The
    // flags for depth writes on and polygon offset have no effect on this path.
    const SLeafStates states(node->GetFlags(), SLeafStates::kDepthTestOff | SLeafStates::kClockwise |
                                                   SLeafStates::kDepthLEqual | SLeafStates::kDepthWritesOff);
    DrawLeafMesh(*leaf);
    return true;
}

// Expects a leaf that has a mesh, which the callers check; a leaf without a material manager draws
// nothing.
void UScene::DrawLeafMesh(SceneDummyModelLeaf& leaf) const
{
    CBasicMaterialManager* materials = leaf.GetMaterialManager();
    if (!materials) return;
    leaf.GetMesh()->Render(*materials, RenderModeFlags(leaf.GetRenderModeIndex()), leaf.GetMaterial(), nullptr, 0);
}

// --- render layers ---------------------------------------------------------------------

void UScene::RenderLayers(BasicOglWnd* window, int pass, const SClearDesc* clear, int first, int last)
{
    bool maskChanged = false;
    // Window, viewport and clear belong to the range that starts at layer 0. A frame can thus be
    // split into several calls, with later ones adding layers to the same picture.
    if (first == 0) {
        if (MakeWindowCurrent(window)) {
            ApplyCurrentCamera();
            if (window->GetContext())
                glViewport(window->GetX(), window->GetY(), window->GetWidth(), window->GetHeight());
        }
        if (clear) {
            maskChanged = (clear->colourMask & 15) != 15;
            ApplyClear(*clear);
        }
    }
    if (last < kSkyBoxLayer) return;
    const bool sky = first <= kSkyBoxLayer;
    // Drawing the sky behind the solids needs the solids in the same call. A range that ends
    // before kOptimizedLayer draws it in the usual way, first.
    const bool skyBehind = sky && skyBoxBehindSolids && last >= kOptimizedLayer;
    if (sky && !skyBehind) DrawSkyBox(pass);
    if (last < kOptimizedLayer) return;
    if (first <= kOptimizedLayer && (HasMaterialGroups() || !octreeMeshes.empty())) DrawOptimized(pass);
    // The queue walk always ends at its end or before an entry above last,
    // which is when a changed colour mask goes back to all channels.
    DrawQueue(pass, first, last, skyBehind);
    // DrawQueue leaves normalising and depth writes off after its transparent phase, so both are
    // switched on again here. After its early return they are still on and this changes nothing.
    glEnable(GL_NORMALIZE);
    glDepthMask(GL_TRUE);
    if (maskChanged) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// The queue's solid then transparent entries of the layers first..last.
void UScene::DrawQueue(int pass, int first, int last, bool skyBehind)
{
    ResetObjectConstants();
    SNodeDrawContext context = MakeContext(this, false, pass);
    const std::vector<SQueueEntry>& queue = GetQueue(pass);
    size_t i = 0;
    while (i < queue.size() && queue[i].layer <= kOptimizedLayer) ++i;
    // Solids end at the first entry of layer 180 or above. For a range of 0 to 200, an entry of
    // layer 100 is drawn here and one of layer 190 in the second loop.
    for (; i < queue.size() && queue[i].layer < 180 && queue[i].layer <= last; ++i)
        if (queue[i].layer >= first && queue[i].kind == SQueueEntry::kNode) DrawNode(context, queue[i].node);
    // The last solid's matrix has to come off before the sky box is drawn, or the sky would be
    // moved by it.
    PopMatrix(context);
    // After the solids, so covered pixels are rejected, and before the transparent entries, so
    // those blend over the sky.
    if (skyBehind) DrawSkyBox(pass, true);
    // The next entry lies beyond the range, so there is no transparent phase and its states need
    // not be set.
    if (i < queue.size() && queue[i].layer > last) return;
    // Transparent surfaces are tested against the solids' depth but write none, so they do not
    // hide what is blended after them.
    glDepthMask(GL_FALSE);
    glDisable(GL_NORMALIZE);
    ResetObjectConstants();
    // A fresh context goes with the constants just reset; the old one would still describe the
    // last solid.
    SNodeDrawContext transparent = MakeContext(this, false, pass);
    for (; i < queue.size() && queue[i].layer <= last; ++i) {
        // Matters when the range starts inside the transparent layers: lower entries are passed
        // over and not drawn again.
        if (queue[i].layer < first) continue;
        if (queue[i].kind == SQueueEntry::kNode)
            DrawTransparentLeaf(transparent, queue[i].node);
        else
            DrawTransparentRecord(queue[i].recordIndex, pass);
    }
    PopMatrix(transparent);
}

void UScene::DrawTransparentLeaf(SNodeDrawContext& context, SceneNode* node)
{
    SceneDummyModelLeaf* leaf = AsLeaf(node);
    if (!leaf) return;
    // The transparent phase runs with normalising off, so it is switched on for the leaf and off
    // again afterwards.
    glEnable(GL_NORMALIZE);
    {
        // The braces around this undo the leaf's states before normalising is switched off. A leaf
        // can ask for depth writes, which are off around it, but its flag for switching the depth
        // test off is not honoured here.
        const SLeafStates states(node->GetFlags(),
                                 SLeafStates::kClockwise | SLeafStates::kDepthLEqual | SLeafStates::kDepthWritesOn);
        if (leaf->GetMesh()) {
            SetupNodeDraw(context, node);
            DrawLeafMesh(*leaf);
            // Popped after each leaf because the next entry may be a mesh record, which is drawn
            // without a node matrix.
            PopMatrix(context);
        }
    }
    glDisable(GL_NORMALIZE);
}

void UScene::DrawTransparentRecord(int recordIndex, int pass)
{
    CMaterialManager* materials = GetSceneServices().materials;
    if (!materials || recordIndex < 0 || recordIndex >= int(optimizedMeshes.size())) return;
    const SOptimizedMesh& record = optimizedMeshes[size_t(recordIndex)];
    for (int k = 0; k < renderModeCount; ++k) {
        // The draw lists are laid out mode by mode with kPassCount lists each, so mode 2 in pass 1
        // uses list 2 * kPassCount + 1. A record with ranges under several modes is drawn once for
        // each of them.
        const int listIndex = k * kPassCount + pass;
        if (!record.Ranges(listIndex).empty()) materials->DrawMeshRecord(record, RenderModeFlags(k), listIndex, 0);
    }
}

// --- tree walks ------------------------------------------------------------------------

namespace {

// Carries the scene and the draw context through the single pointer that Visit gives its callback.
struct SWalk {
    UScene* scene;
    SNodeDrawContext context;
};

}  // namespace

void UScene::DrawSkyBox(int pass, bool behind)
{
    ResetObjectConstants();
    if (behind) {
        // At the far end of the depth range and tested against what the
        // solids left: pixels they covered are rejected before shading.
        glDepthRange(1.0, 1.0);
        // The sky's depth is exactly 1.0, so where the buffer still holds a cleared 1.0 the usual
        // GL_LESS would reject it.
        glDepthFunc(GL_LEQUAL);
    } else {
        // Here the sky is drawn first and covers the picture without a test; the solids then go
        // over it.
        glDisable(GL_DEPTH_TEST);
    }
    // The sky leaves no depth, so it cannot hide scenery drawn later, however near its geometry
    // is.
    glDepthMask(GL_FALSE);
    SWalk walk{this, MakeContext(this, false, pass)};
    skyBoxRoot->Visit(&walk, [](void* data, SceneNode* node) {
        auto* w = static_cast<SWalk*>(data);
        return w->scene->DrawNode(w->context, node);
    });
    PopMatrix(walk.context);
    if (behind) {
        // Without this, what is drawn next would also land at the far end of the depth range.
        glDepthRange(0.0, 1.0);
        glDepthFunc(GL_LESS);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void UScene::DrawPassNodes(int pass) { DrawPassNodes(pass, false); }

// Draws in tree order straight from the visible bits, without the queue, so layers and distances
// play no part.
void UScene::DrawPassNodes(int pass, bool depthOnly)
{
    ResetObjectConstants();
    SWalk walk{this, MakeContext(this, depthOnly, pass)};
    root->Visit(&walk, [](void* data, SceneNode* node) {
        auto* w = static_cast<SWalk*>(data);
        return w->scene->DrawNode(w->context, node);
    });
    PopMatrix(walk.context);
}

// Whether DrawPassList draws `node` (kinds and transparent selection only).
bool UScene::PassListCandidate(SceneNode* node) const
{
    const bool selected = ((node->GetFlags() & SceneNode::kTransparentSelect) != 0) == GetTransparentSelect();
    // An effect needs no mesh to be drawn, so it is settled before the leaf test.
    if (AsEffect(node)) return selected;
    const SceneDummyModelLeaf* leaf = AsLeaf(node);
    return selected && leaf && leaf->GetMesh();
}

// Dereferences the leaf and its mesh without a test, so PassListCandidate must have accepted the
// node. The matrix stays pushed in the context for the caller to pop.
void UScene::DrawPassListLeaf(SNodeDrawContext& context, SceneNode* node, uint32_t states)
{
    SetupNodeDraw(context, node);
    const SLeafStates applied(node->GetFlags(), states);
    DrawLeafMesh(*AsLeaf(node));
}

void UScene::DrawPassList(int pass)
{
    ResetObjectConstants();
    struct SListWalk {
        UScene* scene;
        SNodeDrawContext context;
    } walk{this, MakeContext(this, false, pass)};
    root->Visit(&walk, [](void* data, SceneNode* node) {
        auto* w = static_cast<SListWalk*>(data);
        UScene& scene = *w->scene;
        // The same two gates as in DrawNode: visible in this pass, and not already drawn as part
        // of the merged geometry.
        if (!(node->GetVisiblePassMask() & (1u << w->context.pass))) return false;
        if (scene.HasMaterialGroups() && node->IsMerged()) return false;
        if (!scene.PassListCandidate(node) || !(node->GetFlags() & (0x8 | SceneNode::kNoCull))) return true;
        if (CBasicParticle* effect = AsEffect(node)) {
            SetupNodeDraw(w->context, node);
            effect->Draw(scene.RenderModeFlags(node->GetRenderModeIndex()), 0, 0, 0);
            return true;
        }
        const SceneDummyModelLeaf* leaf = AsLeaf(node);
        const CBasicMaterialManager* materials = leaf->GetMaterialManager();
        const int id = leaf->GetMaterial();
        // An alpha-tested material does not count as blended, even with a blend mode set.
        const bool blended = materials && id > 0 && materials->GetBlendMode(id) != 0 && !materials->GetAlphaTest(id);
        // 0x4000 is the flag behind SLeafStates::kDepthWritesOff. It lets an unblended leaf
        // through here, but it is not among the states passed below, so the depth writes stay as
        // they are.
        if (!blended && !(node->GetFlags() & 0x4000)) return true;
        scene.DrawPassListLeaf(w->context, node,
                               SLeafStates::kDepthTestOff | SLeafStates::kClockwise | SLeafStates::kDepthLEqual |
                                   SLeafStates::kDepthWritesOn | SLeafStates::kPolygonOffset);
        return true;
    });
    // The listed nodes follow after the tree walk, in list order and without a look at their
    // visible bits. They share the walk's context, so a matrix left from the last node is reused
    // or popped correctly.
    for (const std::pair<SceneNode*, int>& entry : passLists[size_t(pass)])
        if (!entry.first || !PassListCandidate(entry.first)) {
            continue;
        } else if (CBasicParticle* effect = AsEffect(entry.first)) {
            SetupNodeDraw(walk.context, entry.first);
            effect->Draw(RenderModeFlags(entry.first->GetRenderModeIndex()), pass, 0, 0);
        } else {
            // Unlike the leaves of the tree walk, listed ones are drawn without polygon offset.
            DrawPassListLeaf(walk.context, entry.first,
                             SLeafStates::kDepthTestOff | SLeafStates::kClockwise | SLeafStates::kDepthLEqual |
                                 SLeafStates::kDepthWritesOn);
        }
    PopMatrix(walk.context);
}

// --- screen quad and debug drawing ------------------------------------------------------

void UScene::DrawScreenQuad(BasicOglWnd* window, int material, const int* rectangle, const SClearDesc* clear)
{
    MakeWindowCurrent(window);
    if (clear) ApplyClear(*clear);
    CMaterialManager* materials = GetSceneServices().materials;
    int32_t unitSets[16];
    std::fill(std::begin(unitSets), std::end(unitSets), -1);
    int mask = 1;
    AttributeBindingList bindings;
    if (materials) materials->ApplyMaterial(material, 0, mask, unitSets, bindings);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // The quad needs its own projection and view. Both stacks are pushed, so the camera's matrices
    // return unchanged afterwards.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1.0, 1.0, -1.0, 1.0, 0.0, 1.0);
    GLint saved[4] = {0, 0, 0, 0};
    if (rectangle) {
        // Without a rectangle the quad fills the current viewport, and there is nothing to save or
        // restore.
        glGetIntegerv(GL_VIEWPORT, saved);
        glViewport(rectangle[0], rectangle[1], rectangle[2], rectangle[3]);
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    static const float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    glBegin(GL_QUADS);
    for (const auto& c : kCorners) {
        // Maps corners from -1..1 to texture coordinates 0..1: (-1, -1) becomes (0, 0) and (1, 1)
        // stays (1, 1).
        glTexCoord2f((c[0] + 1.0f) * 0.5f, (c[1] + 1.0f) * 0.5f);
        // The projection keeps z between 0 and -1, so -0.95 lies just inside the far end.
        glVertex3f(c[0], c[1], -0.95f);
    }
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Depth writes and the depth test are switched on outright, whatever they were before the
    // call.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    if (rectangle) glViewport(saved[0], saved[1], saved[2], saved[3]);
    if (materials) materials->UnapplyMaterial(material, 0);
}

bool UScene::SetCollisionTreeDebugDraw(bool enable, int a, int b, int c, int d)
{
    drawCollisionTrees = enable ? 1 : 0;
    // Switching off only clears the scene's switch; the trees keep the settings they were last
    // given.
    if (!enable) return false;
    struct SSettings {
        int a, b, c, d;
    } settings{a, b, c, d};
    // The settings reach the trees that are in the scene now; a tree added later does not get them
    // from this call.
    root->Visit(&settings, [](void* data, SceneNode* node) {
        const auto* s = static_cast<SSettings*>(data);
        if (Tree* tree = node->GetCollisionTree()) tree->SetDebugDraw(s->a, s->b, s->c != 0, s->d != 0);
        return true;
    });
    return true;
}

// Reads three floats from rgb, so a null pointer is not accepted. The frame count is used up by
// DrawDebug, not by time.
void UScene::AddDebugPoint(const SVec3& point, const float* rgb, int frames)
{
    debugPoints.push_back({point.x, point.y, point.z, rgb[0], rgb[1], rgb[2], frames});
}

void UScene::AddDebugLine(const SVec3& from, const SVec3& to, const float* rgb, int frames)
{
    debugLines.push_back({from.x, from.y, from.z, to.x, to.y, to.z, rgb[0], rgb[1], rgb[2], frames});
}

namespace {

// Drops the entries whose last frame was drawn and counts the others down.
template <class Entry>
void AgeEntries(std::vector<Entry>& entries)
{
    // Runs after the entries were drawn and removes before counting down. An entry added with 0
    // frames is therefore drawn once, and one added with 2 is drawn three times.
    std::erase_if(entries, [](const Entry& e) { return e.framesLeft <= 0; });
    for (Entry& e : entries) --e.framesLeft;
}

}  // namespace

void UScene::DrawDebug()
{
    // Needs a current camera, because the trees are drawn for an eye point.
    if (drawCollisionTrees && GetCurrentCamera()) DrawCollisionTreesDebug();
    if (drawLights) {
        // Debug colours would otherwise be mixed with whatever texture is bound.
        glDisable(GL_TEXTURE_2D);
        root->Visit(nullptr, [](void*, SceneNode* node) {
            if (!(node->GetKind() & SceneNode::kLight)) return true;
            const Light* light = static_cast<SceneLightNode*>(node)->GetLight();
            if (!light) return true;
            // Each light gets its own push and pop, so one node's matrix does not carry over to
            // the next.
            glPushMatrix();
            if (node->GetWorldMatrix()) glMultMatrixf(node->GetWorldMatrix()->m);
            light->Draw();
            glPopMatrix();
            return true;
        });
        glEnable(GL_TEXTURE_2D);
    }
    glDisable(GL_TEXTURE_2D);
    // Stands before glBegin because GL rejects a change of point size between glBegin and glEnd.
    glPointSize(4.0f);
    glBegin(GL_POINTS);
    for (const SDebugPoint& p : debugPoints) {
        glColor3f(p.r, p.g, p.b);
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
    // Ageing happens only here, so the lifetime of points and lines counts calls of DrawDebug.
    AgeEntries(debugPoints);
    for (const SDebugLine& l : debugLines) {
        glColor3f(l.r, l.g, l.b);
        // Each line is a batch of its own, unlike the points, which share one.
        glBegin(GL_LINES);
        glVertex3f(l.x0, l.y0, l.z0);
        glVertex3f(l.x1, l.y1, l.z1);
        glEnd();
    }
    AgeEntries(debugLines);
    glEnable(GL_TEXTURE_2D);
}

void UScene::DrawCollisionTreesDebug()
{
    struct SDebugWalk {
        int filter;
        int count;
        SVec3 eye;
    } walk{collisionTreeFilter, 0, cameraPosition};
    root->Visit(&walk, [](void* data, SceneNode* node) {
        auto* w = static_cast<SDebugWalk*>(data);
        Tree* tree = node->GetCollisionTree();
        if (!tree) return true;
        // Counts the nodes that have a tree, including those the filter skips, so the number is a
        // tree's place in visiting order. A filter of 2 draws the third tree and -1 draws every
        // tree.
        const int before = w->count++;
        if (w->filter != -1 && w->filter != before) return true;
        // A tree already in world space must not be moved by its node's matrix a second time. The
        // result is kept so that the pop below matches the push.
        const bool underNode = !node->IsTreeInWorldSpace() && node->GetWorldMatrix();
        if (underNode) {
            glPushMatrix();
            glMultMatrixf(node->GetWorldMatrix()->m);
        }
        tree->DrawDebug(w->eye, node->GetTreeConvTable());
        if (underNode) glPopMatrix();
        return true;
    });
}

}  // namespace jrx
