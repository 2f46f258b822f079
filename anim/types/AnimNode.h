#pragma once
// A node of an animation type tree: an animation type (inner node, groups
// alternatives) or an animation information (leaf, names one animation and
// the parameter values it is meant for). Nodes are owned by their parent
// type; root types by their skeleton type.
#include <cstdint>

#include "tvk/strings/String.h"

class CSkeletonMask;
class CSkeletonType;
class CStdAnimType;

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

// FLAG values by index.
enum EAnimTypeFlag {
    kFlagWalk,
    kFlagRun,
    kFlagStance,
    kFlagIdleStance,
    kFlagGuard,
    kFlagAttack,
    kFlagClimb,
    kFlagStandUp,
    kFlagOver,
    kFlagJump,
    kFlagObstacle,
    kFlagFall,
    kFlagCrawl,
    kAnimTypeFlagCount
};

class CAnimNode {
public:
    explicit CAnimNode(CStdAnimType* owner) : parent(owner) {}
    virtual ~CAnimNode() = default;
    CAnimNode(const CAnimNode&) = delete;
    CAnimNode& operator=(const CAnimNode&) = delete;

    // The record after its keyword (consumed by the creator). 0 or -1.
    virtual int Read(jrx::CLoadStream& stream) = 0;
    // The whole record; 0, or -1 when a type's pack cannot be saved.
    virtual int Write(jrx::CSaveStream& stream) = 0;
    // Looks up the node's animations; see the implementations for the answer.
    virtual bool Resolve() = 0;
    virtual void ComputeDerivedParams() {}
    virtual int ReadPackData(jrx::CLoadStream& stream) = 0;
    virtual int WritePackData(jrx::CSaveStream& stream) = 0;
    virtual bool IsType() const = 0;
    bool IsInfo() const { return !IsType(); }
    virtual void ApplyMask(const CSkeletonMask* mask) = 0;
    virtual int CountResolved() = 0;
    // kAnimTypeFlagCount bytes: a type's own flags, an info's parent's.
    virtual const uint8_t* GetFlags() const = 0;
    virtual tvk::CString GetName() const = 0;
    virtual void UpdateActive() = 0;
    virtual int ReadBody(jrx::CLoadStream& stream) = 0;
    virtual int WriteBody(jrx::CSaveStream& stream) = 0;

    CStdAnimType* parent;  // owning type, null for a root type
    bool active = false;
};
