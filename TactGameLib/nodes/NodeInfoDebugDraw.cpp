// The debug drawing of a map object's box.
#include <GL/gl.h>

#include "TactGameLib/nodes/NodeInfo.h"
#include "jrxkit/core/scene/SceneNode.h"

void NodeInfo::DrawDebugBox(const jrx::SVec3& colour) const
{
    if (!sceneNode) return;
    const jrx::SAABox3& box = sceneNode->GetBoundBox();
    // A named matrix, so that the reference below has a living object to refer to when the node
    // has no world matrix.
    const jrx::SMat4_4 identity(1.0f);
    const jrx::SMat4_4& world = sceneNode->GetWorldMatrix() ? *sceneNode->GetWorldMatrix() : identity;
    jrx::SVec3 corners[8];
    // Bits 0, 1 and 2 of i pick the maximum of x, y and z: corner 5 (binary 101) is maximum x,
    // minimum y, maximum z.
    for (int i = 0; i < 8; ++i)
        corners[i] = world.TransformPoint(
            {i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z});
    // The two horizontal rectangles, then the four vertical edges.
    constexpr int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                   {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // The current bit covers the colour set below, so the caller's colour returns with the pop.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(2.0f);
    glColor3f(colour.x, colour.y, colour.z);
    glBegin(GL_LINES);
    for (const auto& edge : kEdges)
        for (const int end : edge) glVertex3f(corners[end].x, corners[end].y, corners[end].z);
    glEnd();
    glPopAttrib();
}
