#pragma once
// What reading one map may cost: a map file comes with a mod, and a few
// kilobytes of includes, sub-configurations or tree options that copy trees
// can ask for millions of nodes or files. The generator holds one budget
// for each map it reads; every reader of that map takes from it, and a map
// that asks for more than it holds is refused as a whole.
//
// Limits, for one map:
// - files read: the map file, every include and nested scene configuration,
//   a file read again counted again, a file looked for and not found too
//   (a failed include is looked for again at each "INCLUDE" of it);
// - the bytes of those files together (each file is read once, however
//   many includes it holds);
// - tree nodes, every node a "TREE" option copies counted;
// - levels of a tree: every walk over a tree recurses by level, so no tree
//   deeper than this is ever built;
// - includes nested below the map file, and scene configurations nested
//   below it.
#include <cstddef>
#include <cstdint>
#include <string>

class MapReadBudget {
public:
    static constexpr int kMaxFiles = 256;
    static constexpr int64_t kMaxBytes = 8 << 20;
    static constexpr int64_t kMaxNodes = 100000;
    static constexpr int kMaxTreeDepth = 64;
    static constexpr int kMaxIncludeDepth = 32;
    static constexpr int kMaxSubConfigDepth = 16;

    // What ran out first.
    // orEnding: the program was asked to end, so the read stops.
    enum EOverrun { orNone, orFiles, orBytes, orNodes, orTreeDepth, orIncludeDepth, orSubConfigDepth, orEnding };

    // One more file of `bytes` bytes (0 for a file looked for and not
    // found); false when it does not fit, or once the program is asked to
    // end (plat::IsTerminationRequested), which spends the budget: a read
    // that would outlast the program stops.
    bool TakeFile(int64_t bytes);
    // `count` more tree nodes; false when they do not fit or the program is
    // asked to end.
    bool TakeNodes(int64_t count);
    // False (and spent from then on) when a tree of `depth` levels, or a
    // file nested `depth` levels below the map file, is too deep.
    bool AllowTreeDepth(int depth) { return Allow(depth <= kMaxTreeDepth, orTreeDepth); }
    bool AllowIncludeDepth(int depth) { return Allow(depth <= kMaxIncludeDepth, orIncludeDepth); }
    bool AllowSubConfigDepth(int depth) { return Allow(depth <= kMaxSubConfigDepth, orSubConfigDepth); }

    // True once anything ran out: every later request fails too.
    bool IsSpent() const { return overrun != orNone; }
    EOverrun GetOverrun() const { return overrun; }
    // What ran out, for the message that refuses the map ("" while none).
    std::string Describe() const;

private:
    bool Allow(bool fits, EOverrun reason);

    int files = 0;
    int64_t bytes = 0;
    int64_t nodes = 0;
    EOverrun overrun = orNone;
};
