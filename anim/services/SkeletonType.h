#pragma once
// Stand-in for the skeleton type that owns an animation pool; the skeleton
// types and their registry replace it. It holds only the type's skeleton,
// for which the pool loads its animations.
namespace ZYMO {
class CSkeleton;
}

class CSkeletonType {
public:
    explicit CSkeletonType(ZYMO::CSkeleton* skeleton) : skeleton(skeleton) {}
    virtual ~CSkeletonType() = default;

    ZYMO::CSkeleton* GetSkeleton() const { return skeleton; }

private:
    ZYMO::CSkeleton* skeleton;  // not owned
};
