#pragma once
// Stand-in for the human fraction's trade sources, its resource modifiers
// (subsystem "Fractions, fraction kinds, diplomacy offers and contracts"):
// each entry raises or lowers the level of one resource type. Empty unless
// a test fills it. Replace with the human fraction's `sources`; the callers
// do not change.
#include <vector>

struct SSource {
    int side = 0;
    int type = 0;   // resource type, 1 to 7
    int delta = 0;  // levels added
};

inline std::vector<SSource>& HumanFractionSources()
{
    static std::vector<SSource> sources;
    return sources;
}
