#pragma once
// The owner links of an object-model component (CPropertiesObject,
// CFunctionsObject): a component hangs below at most one owner of its own
// kind and keeps its sub-components in link order. Nobody owns anybody:
// linking and unlinking never delete. Requests by name go down these links,
// change notifications go up.
#include <algorithm>
#include <vector>

template <class TComponent>
class TComponentTree {
public:
    TComponentTree(const TComponentTree&) = delete;
    TComponentTree& operator=(const TComponentTree&) = delete;

    // Null at the top.
    TComponent* GetOwner() const { return owner; }
    const std::vector<TComponent*>& GetSubObjects() const { return subObjects; }
    // Appends `sub` and becomes its owner; a sub that has an owner leaves it
    // first. Nothing for null or this component itself.
    void AddSubObject(TComponent* sub)
    {
        if (!sub || sub == Self()) return;
        if (TComponent* former = sub->owner) former->DetachSubObject(sub);
        subObjects.push_back(sub);
        sub->owner = Self();
    }

protected:
    TComponentTree() = default;
    // Sub-components outlive their owner here: none may keep pointing at it.
    ~TComponentTree()
    {
        for (TComponent* sub : subObjects) sub->owner = nullptr;
    }

    // Takes this component from its owner's list; answers the former owner,
    // null when it had none or was not listed there.
    TComponent* LeaveOwner()
    {
        TComponent* former = owner;
        return former && former->DetachSubObject(Self()) ? former : nullptr;
    }
    // True when some sub-component answers HasAny(flag).
    bool SubObjectHasAny(int flag) const
    {
        for (const TComponent* sub : subObjects)
            if (sub->HasAny(flag)) return true;
        return false;
    }

private:
    // Removes the first occurrence of `sub` and clears its owner link; false
    // when `sub` is not listed.
    bool DetachSubObject(TComponent* sub)
    {
        const auto found = std::find(subObjects.begin(), subObjects.end(), sub);
        if (found == subObjects.end()) return false;
        subObjects.erase(found);
        sub->owner = nullptr;
        return true;
    }

    TComponent* Self() { return static_cast<TComponent*>(this); }

    TComponent* owner = nullptr;
    std::vector<TComponent*> subObjects;
};
