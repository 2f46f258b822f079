/*
 * Delivers posted messages through the one registered manager. PostObjectMessage stamps the
 * message and hands it to Post, which offers it up the sender's parent chain and then runs
 * Dispatch whatever the parents answered. Dispatch works from a snapshot of keys, because its
 * handlers can change the subscription list under it. Adding or removing a single subscription
 * also moves the watch count of its filtered sender, which that object's destructor relies on.
 */
#include "VyxLib/objects/MessageManager.h"

namespace {

CMessageManager* singleManager = nullptr;

}  // namespace

CMessageManager::CMessageManager() { singleManager = this; }

CMessageManager::~CMessageManager()
{
    DeleteSubscriptions();
    // A manager constructed later has taken over the pointer and must stay registered.
    if (singleManager == this) singleManager = nullptr;
}

const char* CMessageManager::GetClassName() const { return "CMessageManager"; }

bool CMessageManager::IsKindOf(const char* name) const { return IsNameInList(name, {"CMessageManager"}); }

CMessageManager* CMessageManager::Get() { return singleManager; }

int CMessageManager::Post(CMessageData& message)
{
    int offered = 1;
    CMessagesObject* parent = message.sender ? message.sender->GetParent() : nullptr;
    if (parent) {
        // This asks the parent to pass the message on, so with base objects the 0 comes from
        // higher up and the handler is already set; the next line covers a parent that answered 0
        // itself.
        offered = parent->OfferToParent(message);
        if (offered == 0 && !message.parentHandler) message.parentHandler = parent;
    }
    return Dispatch(message) == 0 ? 0 : offered;
}

int CMessageManager::Dispatch(CMessageData& message)
{
    if (!IsActive()) return 1;
    // Keys, unlike indexes or pointers, stay valid when a handler erases or adds entries. A
    // subscription added during the run has no key here and waits for the next message.
    std::vector<int32_t> keys;
    keys.reserve(subscriptions.size());
    for (const auto& subscription : subscriptions)
        if (subscription) keys.push_back(subscription->key);
    int answer = 1;
    for (int32_t key : keys) {
        const SMessageSubscription* subscription = FindByKey(key);
        if (!subscription || subscription->listener == message.childHandler) continue;
        if (!Matches(*subscription, message)) continue;
        // The handler may delete its own subscription: nothing of it is read
        // after the call.
        CMessagesObject* listener = subscription->listener;
        const MessageHandler handler = subscription->handler;
        // A 0 does not end the loop: answers of 1, 0, 1 serve three listeners and give 0.
        if ((listener->*handler)(message) == 0) answer = 0;
    }
    return answer;
}

bool CMessageManager::Matches(const SMessageSubscription& subscription, const CMessageData& message)
{
    if (message.id != subscription.messageId) return false;
    // A sender filter decides alone; name and class are then not consulted.
    if (subscription.senderFilter) return message.sender == subscription.senderFilter;
    if (subscription.senderName.GetLength() != 0) return false;
    if (subscription.senderClass.GetLength() == 0) return true;
    return message.sender && message.sender->IsKindOf(subscription.senderClass.CStr());
}

SMessageSubscription* CMessageManager::FindByKey(int32_t key)
{
    // An undisturbed dispatch hits here after its first key. If the handler at index 2 removed
    // itself, its successor now sits at 2 while this looks at 3, so the scan below finds it.
    const size_t next = lastFound + 1;
    if (next < subscriptions.size() && subscriptions[next] && subscriptions[next]->key == key) {
        lastFound = next;
        return subscriptions[next].get();
    }
    for (size_t i = 0; i < subscriptions.size(); ++i)
        if (subscriptions[i] && subscriptions[i]->key == key) {
            lastFound = i;
            return subscriptions[i].get();
        }
    return nullptr;
}

int32_t CMessageManager::AddSubscription(MessageHandler handler, CMessagesObject* listener, int32_t messageId,
                                         CMessagesObject* senderFilter, const char* senderClass, const char* senderName)
{
    if (!handler || !listener) return -1;
    auto subscription = std::make_unique<SMessageSubscription>();
    subscription->handler = handler;
    subscription->listener = listener;
    subscription->messageId = messageId;
    subscription->senderFilter = senderFilter;
    subscription->senderClass = senderClass;
    subscription->senderName = senderName;
    subscription->key = nextKey++;
    if (senderFilter) ++senderFilter->watchCount;
    subscriptions.push_back(std::move(subscription));
    return subscriptions.back()->key;
}

void CMessageManager::Unsubscribe(int32_t key)
{
    for (size_t i = 0; i < subscriptions.size(); ++i)
        if (subscriptions[i] && subscriptions[i]->key == key) {
            if (CMessagesObject* watched = subscriptions[i]->senderFilter) --watched->watchCount;
            subscriptions.erase(subscriptions.begin() + i);
            return;
        }
}

void CMessageManager::RemoveSubscriptionsFor(CMessagesObject* object)
{
    // Going backwards, an erase shifts only entries already checked.
    for (size_t i = subscriptions.size(); i-- > 0;)
        if (subscriptions[i] && subscriptions[i]->senderFilter == object) {
            subscriptions.erase(subscriptions.begin() + i);
            --object->watchCount;
        }
}

void CMessageManager::DeleteSubscriptions()
{
    // Entries become null but keep their places, which is why the loops above test the pointer
    // before the key.
    for (auto& subscription : subscriptions) subscription.reset();
}

int PostObjectMessage(CMessagesObject* sender, int32_t id, const char* name, CMessageData& message)
{
    message.sender = sender;
    message.id = id;
    message.name = name;
    CMessageManager* manager = CMessageManager::Get();
    return manager ? manager->Post(message) : 1;
}
