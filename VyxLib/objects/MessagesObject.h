#pragma once
// CMessagesObject: the message component of the object model. Message
// objects form a tree (parents and children, not owned) through which a
// posted message is offered upwards; the message manager (MessageManager.h)
// hands it to its subscriptions.
//
// Offers answer 0 when the message was taken and 1 when not; the base takes
// nothing itself and passes offers on. Destroying an object that
// subscriptions watch posts "OM_DESTROYED" about it and drops those
// subscriptions; the object then leaves its parent, and its children are
// left without a parent. Main thread only.
#include <cstdint>
#include <vector>

#include "VyxLib/objects/ClassIdentity.h"

class CMessageData;

class CMessagesObject : public CClassIdentity {
public:
    CMessagesObject() = default;
    CMessagesObject(const CMessagesObject&) = delete;
    CMessagesObject& operator=(const CMessagesObject&) = delete;

    // "CMessagesObject"; no kind-of name.
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    virtual ~CMessagesObject();

    // Offers `message` to each child in order; at the first that answers 0
    // it becomes the message's child handler (unless one is set) and 0 is
    // answered. 1 when no child takes it.
    virtual int OfferToChildren(CMessageData& message);
    // Offers `message` to the parent's OfferToParent; when that answers 0
    // the parent becomes the parent handler (unless one is set) and 0 is
    // answered. 1 without a parent or when it is not taken.
    virtual int OfferToParent(CMessageData& message);

    // Appends `child`, which leaves its former parent first.
    void AddChild(CMessagesObject* child);
    // Removes the first occurrence of `child` and clears its parent link;
    // nothing when it is no child.
    void RemoveChild(CMessagesObject* child);
    CMessagesObject* GetParent() const { return parent; }
    const std::vector<CMessagesObject*>& GetChildren() const { return children; }

    // Only a message manager reads it: an inactive manager delivers nothing.
    bool IsActive() const { return active; }
    void SetActive(bool flag) { active = flag; }
    // The number of subscriptions that name this object as their sender.
    int GetWatchCount() const { return watchCount; }

private:
    friend class CMessageManager;

    bool active = true;
    int16_t watchCount = 0;
    CMessagesObject* parent = nullptr;
    std::vector<CMessagesObject*> children;
};
