// The debug drawing of a BSP tree in immediate mode: cells coloured by their
// face materials, splitting polygons as line loops, node boxes as wire
// boxes; far side first so the translucent cells blend back to front.
#include <GL/gl.h>

#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"

namespace jrx {

namespace {

// Stands in for the table material of a solid leaf when no table is given. It is neither 2 nor 3,
// so unmarked materials then get no green.
constexpr int kNoTableMaterial = 4095;
constexpr float kBlueStep = 0.083333336f;

// Holds references to the tree and the eye, so it must not outlive the DrawDebug call that fills
// it. The table may be null.
struct SDebugWalk {
    const BSPTree& tree;
    const SVec3& eye;
    const STreeConvEntry* table;
    int mode;
    int maxDepth;
    bool onlyDepth;
    bool boxes;
};

void Vertices(const BSPTree& tree, const SBSPFace& face)
{
    // One vertex per edge is enough, because the next edge starts where this one stops. The flip
    // bit picks the end point for an edge that the face runs through backwards.
    for (const int ref : face.edges) {
        const SBSPEdge& e = tree.GetEdges()[uint32_t(ref) & kBSPEdgeIndexMask];
        const SVec3& p = tree.GetPoints()[size_t((uint32_t(ref) & kBSPFlipBit) ? e.end : e.start)];
        glVertex3f(p.x, p.y, p.z);
    }
}

// The colour of material m in a cell whose table material is h; `bigBlue`
// adds the high bits of materials above 127 to the blue.
void MaterialColour(int m, int h, bool bigBlue)
{
    const bool marked = (m & 0x20) != 0;
    const float red = marked ? 0.0f : 1.0f;
    const float green = (marked || h == 2) ? 1.0f : (h == 3 ? 0.5f : 0.0f);
    // Bits 2 to 4 give 0 to 7 blue steps, independent of the marking bit 0x20. With bigBlue, m =
    // 128 gives 0 + 1 + 7 = 8 steps, about 0.67, which the low bits alone cannot reach.
    uint32_t blue = (uint32_t(m) >> 2) & 7;
    if (bigBlue && uint32_t(m) > 127) blue += (uint32_t(m) >> 7) + 7;
    glColor4f(red, green, float(blue) * kBlueStep, 1.0f);
}

// Mode 0 shows the empty leaves, modes 1 to 4 the solid ones, other modes none. Types count from
// 1, hence t - 1 in the table; mode 1 also leaves out cells whose node is hidden.
bool LeafShown(const SDebugWalk& w, const BSPNode& leaf)
{
    const int t = leaf.type;
    if (w.mode == 0) return t == 0;
    if (w.mode < 1 || w.mode > 4 || t == 0) return false;
    return !(w.mode == 1 && w.table && w.table[t - 1].node && w.table[t - 1].node->IsHiddenInTree());
}

void DrawLeaf(const SDebugWalk& w, const BSPNode& leaf)
{
    if (!LeafShown(w, leaf)) return;
    const int t = leaf.type;
    const int h = t == 0 ? 0 : (w.table ? w.table[t - 1].material : kNoTableMaterial);
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    // With depth writes off, a cell drawn earlier cannot mask a later one, so the order set by
    // Walk decides the picture.
    glDepthMask(GL_FALSE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const SBSPFace& face : leaf.polyhedron) {
        const int plane = int(uint32_t(face.planeRef) & kBSPPlaneIndexMask);
        const SBSPPlaneMaterial* material = nullptr;
        for (const SBSPPlaneMaterial& pm : leaf.planeMaterials)
            if (pm.plane == plane) {
                material = &pm;
                break;
            }
        // Mode 3 leaves out faces without a plane material; the other modes draw them white.
        if (!material && w.mode == 3) continue;
        if (material)
            MaterialColour(material->material, h, true);
        else
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBegin(GL_POLYGON);
        Vertices(w.tree, face);
        glEnd();
    }
    for (const SBSPMaterialPolygon& polygon : leaf.materialPolygons) {
        MaterialColour(polygon.material, h, false);
        glBegin(GL_POLYGON);
        for (const SVec3& p : polygon.points) glVertex3f(p.x, p.y, p.z);
        glEnd();
    }
    glDisable(GL_BLEND);
    glDepthMask(depthWrites);
}

void DrawNode(const SDebugWalk& w, const BSPNode& node, int depth)
{
    if (!node.polyhedron.empty()) {
        const GLboolean lighting = glIsEnabled(GL_LIGHTING);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        if (!node.IsLeaf() && w.mode != 2) {
            // Green grows by 0.05 per level: the root is red, depth 10 orange, depth 20 yellow.
            glColor4f(1.0f, float(depth) * 0.05f, 0.0f, 1.0f);
            for (const SBSPFace& face : node.polyhedron) {
                glBegin(GL_LINE_LOOP);
                Vertices(w.tree, face);
                glEnd();
            }
        }
        if (node.IsLeaf()) DrawLeaf(w, node);
        glEnable(GL_TEXTURE_2D);
        if (lighting) glEnable(GL_LIGHTING);
    }
    if (w.boxes && node.GetClipType() != 0) {
        SAABox3 box;
        box.Set(node.center - node.halfDiagonal, node.center + node.halfDiagonal);
        const float white[3] = {1.0f, 1.0f, 1.0f};
        box.Draw(white, false);
    }
}

// Recurses into the far side and loops on the eye's side.
void Walk(const SDebugWalk& w, const BSPNode* node, int depth)
{
    while (node) {
        bool eyeInFront = false;
        if (!node->IsLeaf()) {
            const SBSPPlane& p = w.tree.GetPlanes()[size_t(node->plane)];
            // Child 0 lies on the positive side. For the plane x = 0 and an eye at x = 5, child 1
            // is walked first, then this node is drawn, then the loop moves to child 0. An eye
            // exactly on the plane counts as behind.
            eyeInFront = p.a * w.eye.x + p.b * w.eye.y + p.c * w.eye.z + p.d > 0.0f;
            if (depth != w.maxDepth) Walk(w, node->Child(eyeInFront ? 1 : 0), depth + 1);
        }
        // A maxDepth of -1 never equals a depth, so the whole tree is walked and drawn. Otherwise
        // the walk stops at maxDepth, and onlyDepth keeps just the nodes of that level.
        if (w.maxDepth == -1 || depth == w.maxDepth || !w.onlyDepth) DrawNode(w, *node, depth);
        if (node->IsLeaf() || depth == w.maxDepth) return;
        node = node->Child(eyeInFront ? 0 : 1);
        ++depth;
    }
}

}  // namespace

void BSPTree::DrawDebug(const SVec3& eye, const STreeConvEntry* table)
{
    if (polyhedraDirty) BuildPolyhedra();
    if (!root) return;
    const SDebugWalk walk{
        *this, eye, table, debugDrawMode, debugDrawDepth, debugDrawOnlyDepth != 0, debugDrawBoxes != 0};
    Walk(walk, root.get(), 0);
}

}  // namespace jrx
