// The object model: properties and functions found below, change messages
// posted up the owners, the message manager's dispatch and destruction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/objects/BasicObject.h"
#include "VyxLib/objects/MessageManager.h"

namespace {

// A component holding one integer property of its own.
struct SIntHolder : CPropertiesObject {
    explicit SIntHolder(const char* property) : property(property) {}
    bool HasAny(int) const override { return true; }
    bool SetInt(const char* name, int32_t newValue) override
    {
        // Counted before the name is compared, so a request for a property that is not held here
        // counts as well. A count of 0 means the search ended earlier.
        ++asked;
        // An unknown name goes on to the base class, which searches the sub-objects, so a holder
        // can itself have properties below it.
        if (property != name) return CPropertiesObject::SetInt(name, newValue);
        // The value is stored without any announcement. PropertyChanged is called by the owner
        // whose SetInt found the answer here.
        value = newValue;
        return true;
    }
    bool GetInt(const char* name, int32_t& out) override
    {
        if (property != name) return CPropertiesObject::GetInt(name, out);
        out = value;
        return true;
    }
    void PropertyChanged(const char* name) override
    {
        changes += name;
        // The base call posts the message up the owners; without it the change would be noted only
        // here.
        CPropertiesObject::PropertyChanged(name);
    }
    std::string property;
    int32_t value = 0;
    int asked = 0;
    std::string changes;
};

// A basic object holding one function that counts its calls.
struct SFunctionHolder : CBasicObject {
    struct SCount : CObjectFunction {
        explicit SCount(int& calls) : calls(calls) {}
        bool Query() override { return true; }
        bool QueryState() override { return calls > 0; }
        void Invoke() override { ++calls; }
        // Refers to the holder's counter, so a function object must not be used after its holder
        // is gone.
        int& calls;
    };
    bool HasAny(int) const override { return true; }
    std::unique_ptr<CObjectFunction> FindFunction(const char* name) override
    {
        // Each lookup makes a new function object, so the count is kept in the holder, where it
        // lasts from one call to the next.
        if (std::string(name) == "count") return std::make_unique<SCount>(calls);
        return CBasicObject::FindFunction(name);
    }
    int calls = 0;
};

// A listener that records the messages it is handed.
struct SListener : CMessagesObject {
    int32_t Take(CMessageData& message)
    {
        senders.push_back(message.sender);
        // Text and name are copied into strings, so the records do not depend on the message after
        // the handler returns.
        texts.push_back(message.textValue.CStr());
        names.push_back(message.name ? message.name : "");
        // Runs after the message has been recorded, so a callback that changes the subscriptions
        // does not affect this entry.
        if (onMessage) onMessage();
        return answer;
    }
    std::vector<CMessagesObject*> senders;
    std::vector<std::string> texts, names;
    std::function<void()> onMessage;
    // 1 lets the message pass as not taken, 0 takes it.
    int32_t answer = 1;
};

// A message object that takes every message offered to it from below.
struct STakingParent : CMessagesObject {
    // 0 means taken, so a message offered from below ends here.
    int OfferToParent(CMessageData&) override { return 0; }
};

}  // namespace

TEST(ObjectModel, ASetterAnsweredBelowAnnouncesTheChangeThereOnly)
{
    CPropertiesObject owner;
    SIntHolder first("a"), second("b"), third("c");
    for (SIntHolder* sub : {&first, &second, &third}) owner.AddSubObject(sub);
    EXPECT_TRUE(owner.SetInt("b", 7));
    EXPECT_EQ(second.value, 7);
    EXPECT_EQ(second.changes, "b");
    EXPECT_EQ(first.changes + third.changes, "");
    // The sub-objects are asked in the order they were added, and b's answer ends the search
    // before c.
    EXPECT_EQ(third.asked, 0);
    int32_t read = 0;
    EXPECT_TRUE(owner.GetInt("b", read));
    EXPECT_EQ(read, 7);
    EXPECT_EQ(second.changes, "b") << "reading announces nothing";
    // Each sub-object has been asked and none holds "d", so the call reports failure.
    EXPECT_FALSE(owner.SetInt("d", 1));
    EXPECT_FALSE(owner.GetInt("d", read));
    EXPECT_FALSE(CPropertiesObject().SetFloat("a", 1.0f)) << "no sub-objects";
}

TEST(ObjectModel, ChangesArePostedForTheObjectAndEachOwnerAboveIt)
{
    CMessageManager manager;
    SListener listener;
    // The null sender subscribes to messages from any object. The second subscription also names a
    // class, which leaf, middle and top all share.
    manager.Subscribe(&listener, &SListener::Take, omPropertyChanged, nullptr);
    manager.Subscribe(&listener, &SListener::Take, omFunctionsChanged, nullptr, "CBasicObject");
    CBasicObject top, middle, leaf;
    top.AddSubObject(&middle);
    middle.AddSubObject(&leaf);

    leaf.PropertyChanged("speed");
    // One change gives three messages, from the object itself up to the topmost owner, each with
    // its own sender but the same property name.
    EXPECT_EQ(listener.senders, (std::vector<CMessagesObject*>{&leaf, &middle, &top}));
    EXPECT_EQ(listener.texts, (std::vector<std::string>{"speed", "speed", "speed"}));
    EXPECT_EQ(listener.names[2], "OM_PROPERTY_CHANGED");

    // Only the senders are cleared. The names still hold the three property messages, so the two
    // new ones stand at 3 and 4.
    listener.senders.clear();
    middle.FunctionsChanged();
    EXPECT_EQ(listener.senders, (std::vector<CMessagesObject*>{&middle, &top}));
    EXPECT_EQ(listener.names[4], "OM_FUNCTIONS_CHANGED");
}

TEST(ObjectModel, FunctionsAreFoundBelowAndCalledByName)
{
    CBasicObject owner;
    SFunctionHolder holder;
    owner.AddSubObject(&holder);
    EXPECT_FALSE(owner.QueryFunctionState("count"));
    // 0 means the function was found and invoked, -1 that no object below has it.
    EXPECT_EQ(owner.CallFunction("count"), 0);
    EXPECT_EQ(holder.calls, 1);
    // Querying does not invoke: the state turned true through the one call above, not through this
    // line.
    EXPECT_TRUE(owner.QueryFunction("count"));
    EXPECT_TRUE(owner.QueryFunctionState("count"));
    EXPECT_EQ(owner.CallFunction("jump"), -1);
    EXPECT_FALSE(owner.QueryFunction("jump"));
}

TEST(ObjectModel, ADispatchServesEverySubscriptionOfItsStartOnce)
{
    CMessageManager manager;
    SListener listeners[4];
    int32_t keys[3];
    for (int i = 0; i < 3; ++i) keys[i] = manager.Subscribe(&listeners[i], &SListener::Take, omDestroyed, nullptr);
    // The second removes itself and adds a fourth, which this dispatch skips.
    listeners[1].onMessage = [&] {
        manager.Unsubscribe(keys[1]);
        manager.Subscribe(&listeners[3], &SListener::Take, omDestroyed, nullptr);
    };
    listeners[2].answer = 0;
    CMessageData message;
    message.id = omDestroyed;
    EXPECT_EQ(manager.Dispatch(message), 0) << "a handler took it";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(listeners[i].senders.size(), 1u) << i;
    EXPECT_TRUE(listeners[3].senders.empty());

    listeners[1].onMessage = nullptr;
    listeners[2].answer = 1;
    // Now the first, third and fourth are served and each answers 1, so nobody takes the message.
    // The second stays at its single delivery.
    EXPECT_EQ(manager.Dispatch(message), 1);
    EXPECT_EQ(listeners[0].senders.size(), 2u);
    EXPECT_EQ(listeners[1].senders.size(), 1u);
    EXPECT_EQ(listeners[3].senders.size(), 1u);

    manager.SetActive(false);
    // Had the message been delivered, this 0 would have become the result, so the 1 below shows
    // that no handler ran.
    listeners[0].answer = 0;
    EXPECT_EQ(manager.Dispatch(message), 1);
    EXPECT_EQ(listeners[0].senders.size(), 2u) << "an inactive manager delivers nothing";
}

TEST(ObjectModel, APostIsOfferedToTheSendersParentsFirst)
{
    CMessageManager manager;
    STakingParent parent;
    CMessagesObject child;
    parent.AddChild(&child);
    CMessageData message;
    EXPECT_EQ(PostObjectMessage(&child, omPropertiesChanged, "OM_PROPERTIES_CHANGED", message), 0);
    // Posting fills in the message: the sender, and the parent that took it.
    EXPECT_EQ(message.parentHandler, &parent);
    EXPECT_EQ(message.sender, &child);

    CMessageData unheard;
    // OfferToParent is for messages from below, so the taking parent does not take its own. With
    // no parent above it and no subscriber, the result is 1.
    EXPECT_EQ(PostObjectMessage(&parent, omPropertiesChanged, "OM_PROPERTIES_CHANGED", unheard), 1);
}

TEST(ObjectModel, AnOwnerDestroyedBeforeItsSubObjectsLeavesNoLinkToIt)
{
    CMessageManager manager;
    SListener listener;
    auto owner = std::make_unique<CBasicObject>();
    auto watched = std::make_unique<SFunctionHolder>();
    CBasicObject plain;
    owner->AddSubObject(watched.get());
    owner->AddSubObject(&plain);
    manager.Subscribe(&listener, &SListener::Take, omDestroyed, watched.get());
    manager.Subscribe(&listener, &SListener::Take, omFunctionsChanged, owner.get());
    // Subscribing to one particular sender is counted on that object.
    EXPECT_EQ(watched->GetWatchCount(), 1);

    // A sub-object with functions (below it: its own overrides are gone
    // while it is destroyed) leaving its owner makes the owner announce it.
    SFunctionHolder inner;
    auto leaving = std::make_unique<CBasicObject>();
    leaving->AddSubObject(&inner);
    owner->AddSubObject(leaving.get());
    leaving.reset();
    // CBasicObject has one owner link as a properties object and another as a functions object, so
    // the class has to be named to say which is meant.
    EXPECT_EQ(inner.CFunctionsObject::GetOwner(), nullptr);
    // One entry covers both linking and destroying the sub-object.
    EXPECT_EQ(listener.names, (std::vector<std::string>{"OM_FUNCTIONS_CHANGED"}));

    // The reverse of the usual order: the owner goes while its sub-objects live on. The property
    // owner, the function owner and the message parent are separate links, and each has to be
    // cleared.
    owner.reset();
    EXPECT_EQ(watched->CPropertiesObject::GetOwner(), nullptr);
    EXPECT_EQ(watched->CFunctionsObject::GetOwner(), nullptr);
    EXPECT_EQ(watched->GetParent(), nullptr);
    watched.reset();
    EXPECT_EQ(listener.names.back(), "OM_DESTROYED");
    // One functions change and one destruction make two in all, so the owner's own destruction
    // sent this listener nothing, although it had subscribed to the owner's function changes.
    EXPECT_EQ(listener.senders.size(), 2u);
    EXPECT_EQ(plain.GetParent(), nullptr);
}
