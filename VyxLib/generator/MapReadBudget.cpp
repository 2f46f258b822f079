/*
 * Keeps the running cost of reading one map and refuses whatever would pass a limit. Every check
 * goes through Allow, which remembers the first limit hit, and Describe turns that reason into
 * text.
 */
#include "VyxLib/generator/MapReadBudget.h"

#include "platform/Termination.h"

bool MapReadBudget::Allow(bool fits, EOverrun reason)
{
    // A spent budget refuses even requests that would fit, and the first reason is never
    // overwritten.
    if (IsSpent()) return false;
    if (!fits) overrun = reason;
    return fits;
}

bool MapReadBudget::TakeFile(int64_t size)
{
    if (!Allow(!plat::IsTerminationRequested(), orEnding)) return false;
    // Both limits are tested before either counter moves. Comparing with the remainder avoids
    // overflow in the sum.
    if (!Allow(files < kMaxFiles, orFiles) || !Allow(size >= 0 && size <= kMaxBytes - bytes, orBytes)) return false;
    ++files;
    bytes += size;
    return true;
}

bool MapReadBudget::TakeNodes(int64_t count)
{
    if (!Allow(!plat::IsTerminationRequested(), orEnding)) return false;
    // With 99990 nodes taken, 10 more fit, while 11 spend the budget.
    if (!Allow(count >= 0 && count <= kMaxNodes - nodes, orNodes)) return false;
    nodes += count;
    return true;
}

std::string MapReadBudget::Describe() const
{
    switch (overrun) {
    case orFiles: return "it reads more than " + std::to_string(kMaxFiles) + " files";
    case orBytes: return "its files hold more than " + std::to_string(kMaxBytes) + " bytes";
    case orNodes: return "its trees make more than " + std::to_string(kMaxNodes) + " nodes";
    case orTreeDepth: return "a tree is deeper than " + std::to_string(kMaxTreeDepth) + " levels";
    case orIncludeDepth: return "its includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " files";
    case orSubConfigDepth:
        return "its sub-configurations nest deeper than " + std::to_string(kMaxSubConfigDepth) + " files";
    case orEnding: return "the program is ending";
    case orNone: break;
    }
    return {};
}
