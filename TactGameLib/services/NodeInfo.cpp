/*
 * Climbs the parent chain while the type is in `skip`, stopping at the root so that the result
 * comes from an existing node.
 */
#include "TactGameLib/services/NodeInfo.h"

#include <algorithm>

int32_t NodeInfo::EffectiveLogicalType(std::span<const int32_t> skip) const
{
    const NodeInfo* node = this;
    if (!parent || skip.empty()) return logInfo;
    while (node->parent && std::find(skip.begin(), skip.end(), node->logInfo) != skip.end()) node = node->parent;
    return node->logInfo;
}
