/*
 * Keeps one process-wide pointer to the newest root binding and swaps the group below it.
 */
#include "VyxLib/bindings/RootControlBinding.h"

namespace {

CRootControlBinding* gRoot = nullptr;

}  // namespace

CRootControlBinding::CRootControlBinding() { gRoot = this; }

CRootControlBinding::~CRootControlBinding()
{
    // A newer root may have taken over; its registration must survive this destructor.
    if (gRoot == this) gRoot = nullptr;
}

bool CRootControlBinding::SetActiveGroup(std::unique_ptr<CBindingGroup> group)
{
    if (activeGroup) RemoveGroup(activeGroup);
    activeGroup = group.get();
    if (!group) return false;
    return AddGroup(std::move(group), true);
}

CRootControlBinding* GetRootControlBinding() { return gRoot; }
