#pragma once
// Stand-in for the tactical map generator (the tactical map and movement
// subsystem) as far as its support operations (GeneratorSupport.cpp) use
// it: the random generator shared by all generators, the virtual Clear
// that drops it, Reset, and the nodes of the generated component trees
// with their logical type and parent. The map generator's issue replaces
// this header with the real classes, keeping these members.
#include <cstdint>
#include <memory>

#include "tvk/object/RandomLcg.h"

class GeneratorNode {
public:
    // The "LOGICAL_TYPE" values, by exact name; any other name is ltNone.
    enum ELogicalType : int32_t { ltNone = 0, ltGround = 1, ltPavement = 2, ltBuilding = 3, ltDoor = 4, ltTrample = 5 };

    // Whether this node or a node above it has `type`. Stops at a node that
    // names itself as its parent.
    bool IsInLogicalType(int32_t type) const;

    int32_t logicalType = ltNone;
    GeneratorNode* parent = nullptr;  // null at the root of a tree
};

class Generator {
public:
    Generator() = default;
    // Deletes the shared random generator.
    virtual ~Generator();
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    // Empties the generator and deletes the shared random generator.
    virtual void Clear();
    // Clear, then a new shared random generator from the main window's GUI
    // window manager (seeded with its next value); that generator, or null
    // when none could be had. It stays valid until the next Reset, Clear or
    // generator destruction.
    virtual tvk::CRandomLcg* Reset();

    // The random generator shared by all generators; null while none.
    static tvk::CRandomLcg* GetSharedRandom() { return sharedRandom.get(); }

private:
    static std::unique_ptr<tvk::CRandomLcg> sharedRandom;
};
