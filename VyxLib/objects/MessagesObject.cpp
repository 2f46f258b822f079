/*
 * Keeps parent links and child lists in step and passes offers along the tree by recursion. An
 * offer climbs or descends until an override answers 0; that 0 returns through the same calls, and
 * the innermost one records the handler first, so outer levels leave it alone.
 */
#include "VyxLib/objects/MessagesObject.h"

#include <algorithm>

#include "VyxLib/objects/MessageData.h"
#include "VyxLib/objects/MessageManager.h"

const char* CMessagesObject::GetClassName() const { return "CMessagesObject"; }

bool CMessagesObject::IsKindOf(const char*) const { return false; }

CMessagesObject::~CMessagesObject()
{
    if (watchCount != 0) {
        // Sent before the subscriptions go, or no watcher would hear it, and before the parent
        // link is cut, so that Post can still offer it upwards.
        CMessageData message;
        PostObjectMessage(this, omDestroyed, "OM_DESTROYED", message);
        if (CMessageManager* manager = CMessageManager::Get()) manager->RemoveSubscriptionsFor(this);
    }
    if (parent) parent->RemoveChild(this);
    // Children outlive their parent here: none may keep pointing at it.
    for (CMessagesObject* child : children) child->parent = nullptr;
}

int CMessagesObject::OfferToChildren(CMessageData& message)
{
    for (size_t i = 0; i < children.size(); ++i) {
        CMessagesObject* child = children[i];
        if (child->OfferToChildren(message) == 0) {
            if (!message.childHandler) message.childHandler = child;
            return 0;
        }
    }
    return 1;
}

int CMessagesObject::OfferToParent(CMessageData& message)
{
    if (!parent || parent->OfferToParent(message) != 0) return 1;
    if (!message.parentHandler) message.parentHandler = parent;
    return 0;
}

void CMessagesObject::AddChild(CMessagesObject* child)
{
    if (!child || child == this) return;
    // Leaving first keeps a child in one list; adding A again to A, B, C gives B, C, A.
    if (child->parent) child->parent->RemoveChild(child);
    children.push_back(child);
    child->parent = this;
}

void CMessagesObject::RemoveChild(CMessagesObject* child)
{
    const auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end()) return;
    children.erase(found);
    child->parent = nullptr;
}
