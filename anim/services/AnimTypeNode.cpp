/*
 * Climbs parent links to a type tree's root and supplies a fixed half turn about z that ignores
 * all arguments but the output.
 */
#include "anim/services/AnimTypeNode.h"

const CAnimTypeNode* CAnimTypeNode::GetRootType() const
{
    const CAnimTypeNode* node = this;
    while (node->parent) node = node->parent;
    return node;
}

void CAnimTypeNode::ComputeNormalization(const char*, const ZYMO::CSkeleton&, int, const ZYMO::SMatrixTracks&,
                                         jrx::SMat4_4& out) const
{
    out.SetIdentity();
    out.SetRotationRad(3.14159f, {0.0f, 0.0f, 1.0f});
}
