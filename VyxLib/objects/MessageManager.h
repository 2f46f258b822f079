#pragma once
// CMessageManager: the one message manager of the object model. A posted
// message is first offered to the sender's parents, then dispatched to the
// subscriptions whose message id and sender condition it meets, in
// subscription order. The basic window manager creates it at start-up and
// deletes it at shutdown; CMessageManager::Get reaches it in between.
//
// Handlers are members of the listening object, called on it with the
// message; they answer 0 when they took the message. Handlers may add and
// remove subscriptions (their own included) while a dispatch runs: every
// subscription that existed when the dispatch began and still exists is
// served once. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "VyxLib/objects/MessageData.h"
#include "VyxLib/objects/MessagesObject.h"

using MessageHandler = int32_t (CMessagesObject::*)(CMessageData& message);

struct SMessageSubscription {
    MessageHandler handler = nullptr;
    CMessagesObject* listener = nullptr;  // not owned; must outlive the subscription
    int32_t messageId = 0;
    // With a sender filter only messages about that object are delivered;
    // without one, messages of any sender whose kind-of test knows
    // `senderClass` (any class when empty), provided `senderName` is empty.
    CMessagesObject* senderFilter = nullptr;
    tvk::CString senderClass;
    tvk::CString senderName;
    int32_t key = 0;  // distinct per subscription
};

class CMessageManager : public CMessagesObject {
public:
    // Becomes the single manager.
    CMessageManager();
    // Deletes every subscription and stops being the single manager.
    ~CMessageManager() override;

    // "CMessageManager"; kind of "CMessageManager".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;

    // The single manager, or null while none exists.
    static CMessageManager* Get();

    // Offers `message` to its sender's parent (a parent that takes it becomes
    // the parent handler), then dispatches it. Answers 0 when a handler took
    // it, else what the parent's offer answered (1 without a parent).
    int Post(CMessageData& message);
    // Delivers `message` to the matching subscriptions (not to the one whose
    // listener is the message's child handler). 1 when the manager is
    // inactive or no handler answered 0, else 0.
    int Dispatch(CMessageData& message);
    int OfferToChildren(CMessageData& message) override { return Dispatch(message); }

    // Adds a subscription of `listener` to messages `messageId` and answers
    // its key (-1, and nothing added, without a listener or handler). A
    // `senderFilter` counts the subscription in its watch count.
    template <class TListener>
    int32_t Subscribe(TListener* listener, int32_t (TListener::*handler)(CMessageData&), int32_t messageId,
                      CMessagesObject* senderFilter, const char* senderClass = nullptr,
                      const char* senderName = nullptr)
    {
        return AddSubscription(static_cast<MessageHandler>(handler), listener, messageId, senderFilter, senderClass,
                               senderName);
    }
    // Removes the subscription with `key`; nothing when there is none.
    void Unsubscribe(int32_t key);
    // Removes every subscription whose sender filter is `object`, from the
    // last to the first, lowering its watch count for each.
    void RemoveSubscriptionsFor(CMessagesObject* object);
    // Deletes every subscription (watch counts stay as they are).
    void DeleteSubscriptions();

private:
    int32_t AddSubscription(MessageHandler handler, CMessagesObject* listener, int32_t messageId,
                            CMessagesObject* senderFilter, const char* senderClass, const char* senderName);
    // The subscription with `key`, looked for first just after the one found
    // last; null when it is gone.
    SMessageSubscription* FindByKey(int32_t key);
    static bool Matches(const SMessageSubscription& subscription, const CMessageData& message);

    // Deleted subscriptions leave null entries until the list is rebuilt.
    std::vector<std::unique_ptr<SMessageSubscription>> subscriptions;
    int32_t nextKey = 1;
    size_t lastFound = 0;
};

// Fills `message`'s sender, id and name and posts it through the single
// manager. Without a manager nothing is delivered and 1 is answered.
int PostObjectMessage(CMessagesObject* sender, int32_t id, const char* name, CMessageData& message);
