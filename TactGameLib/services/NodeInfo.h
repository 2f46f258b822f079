#pragma once
// Stand-in of the map object as the field grid reads it (tactical map and
// movement, subsystem 22: NodeInfo of the map objects, which replaces this
// header): its parent chain and its logical type.
#include <cstdint>
#include <span>

class NodeInfo {
public:
    // Walking up from this object, the first logical type not in `skip`;
    // the root's own type when every object below it was skipped; this
    // object's type when it has no parent or `skip` is empty.
    int32_t EffectiveLogicalType(std::span<const int32_t> skip) const;

    NodeInfo* parent = nullptr;  // not owned
    int32_t logInfo = 0;         // logical type of the map component
};
