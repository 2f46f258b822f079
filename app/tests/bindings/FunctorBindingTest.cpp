// Functor bindings: the events they fire on, the controller they find
// through the groups, the actions they call and the integers they pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/bindings/ControlBinding.h"
#include "VyxLib/tests/bindings/GuiKeyState.h"
#include "app/bindings/KeyBindingFunctor.h"
#include "app/bindings/MouseBindingFunctor.h"

namespace {

// A controller of the class the functors look for, recording its calls.
struct SController : CControlBinding {
    const char* GetClassName() const override { return "CTactGameControl"; }
    // Answers to its own name and to both base names, so a lookup by "CControlBinding" or
    // "CBindingGroup" accepts it as well as one for the exact class.
    bool IsKindOf(const char* name) const override
    {
        return IsNameInList(name, {"CTactGameControl", "CControlBinding", "CBindingGroup"});
    }
    // The three actions log different texts, "plain", one number or two joined by a comma, so one
    // comparison shows both which action ran and what it was given.
    bool Plain()
    {
        calls.push_back("plain");
        return true;
    }
    bool One(int32_t a)
    {
        calls.push_back(std::to_string(a));
        return true;
    }
    bool Pair(int32_t a, int32_t b)
    {
        calls.push_back(std::to_string(a) + "," + std::to_string(b));
        return true;
    }
    std::vector<std::string> calls;
};

// A controller holding a group with one functor binding.
template <class TFunctor>
struct SFixture {
    explicit SFixture(std::unique_ptr<TFunctor> made)
    {
        // Both raw pointers are taken before the matching std::move: afterwards `made` and `owned`
        // are empty, and the objects belong to the group and the controller.
        functor = made.get();
        auto owned = std::make_unique<CBindingGroup>("group");
        group = owned.get();
        group->AddBinding(std::move(made));
        controller.AddGroup(std::move(owned), true);
    }
    CGuiKeyState keys;
    SController controller;
    CBindingGroup* group = nullptr;
    TFunctor* functor = nullptr;
};

// `first` is the integer the functor stores. A null `action` leaves the one-integer action unset,
// for the test that sets a pair action instead. No default target is given, so a call can land
// only in a controller found through the groups.
std::unique_ptr<CMouseBindingFunctor> MouseFunctor(int32_t kind, int32_t button, int32_t first,
                                                   bool (SController::*action)(int32_t) = &SController::One)
{
    const CMouseBinding binding("mouse", kind, button);
    return std::make_unique<CMouseBindingFunctor>(binding, nullptr, action ? ToBindingAction(action) : nullptr, first);
}

}  // namespace

TEST(FunctorBindings, TheWheelPassesItsDeltaTimesTheFactor)
{
    struct SCase {
        int32_t factor;
        int delta;
        const char* call;
    };
    // A factor of 0 passes the delta unscaled. The delta counts as the signed low 16 bits: 0xFFFF
    // is -1 and gives -3 with factor 3, and 0x10002 loses its high word and gives 2.
    const SCase cases[] = {{0, 2, "2"}, {3, 2, "6"}, {3, 0xFFFF, "-3"}, {1, 0x10002, "2"}};
    for (const SCase& c : cases) {
        SFixture fixture(MouseFunctor(mbWheel, 0, c.factor));
        EXPECT_EQ(fixture.controller.RouteMouseWheel(c.delta), 1);
        EXPECT_EQ(fixture.controller.calls, std::vector<std::string>{c.call}) << c.factor << " " << c.delta;
    }
}

TEST(FunctorBindings, EventsWithoutIntegersPassTheStoredOnes)
{
    SFixture one(MouseFunctor(mbPressed, plat::VK_RBUTTON, 7));
    EXPECT_EQ(one.controller.RouteRButtonDown(1, 1), 1);
    EXPECT_EQ(one.controller.calls, std::vector<std::string>{"7"});

    SFixture pair(MouseFunctor(mbWheel, 0, 7, nullptr));
    pair.functor->SetPairAction(ToBindingAction(&SController::Pair));
    pair.functor->SetSecondInteger(9);
    // With kUseDefault in both places the stored 7 and 9 are passed. The wheel step below supplies
    // only the first integer, -1 * 7 = -7, and the second stays 9.
    EXPECT_EQ(pair.functor->Fire(mbWheel, 0, CMouseBindingFunctor::kUseDefault, CMouseBindingFunctor::kUseDefault), 1);
    pair.controller.RouteMouseWheel(-1);
    EXPECT_EQ(pair.controller.calls, (std::vector<std::string>{"7,9", "-7,9"}));

    // The action without argument comes first.
    pair.functor->SetAction(ToBindingAction(&SController::Plain));
    pair.controller.RouteMouseWheel(1);
    EXPECT_EQ(pair.controller.calls.back(), "plain");
}

TEST(FunctorBindings, OnlyEventsOfTheBindingsKindFireIt)
{
    SFixture fixture(MouseFunctor(mbDoubleClicked, plat::VK_LBUTTON, 1));
    EXPECT_EQ(fixture.controller.RouteLButtonDown(0, 0), 0);
    EXPECT_EQ(fixture.controller.RouteLButtonUp(0, 0), 0);
    EXPECT_EQ(fixture.controller.RouteRButtonDblClk(0, 0), 0);
    EXPECT_EQ(fixture.controller.RouteMouseMove(3, 3), 0);
    EXPECT_EQ(fixture.controller.RouteLButtonDblClk(0, 0), 1);
    EXPECT_EQ(fixture.controller.calls.size(), 1u);

    const CKeyBinding held("held", kbKeyHeld, 'H');
    SFixture key(std::make_unique<CKeyBindingFunctor>(held, nullptr, ToBindingAction(&SController::One), 5));
    // A held-key binding fires from the update, not from the key-down event: the later
    // RouteKeyDown answers 0 although H is pressed at that moment.
    key.controller.RouteUpdate(false);
    EXPECT_TRUE(key.controller.calls.empty()) << "H is up";
    key.keys.Press({'H'});
    key.controller.RouteUpdate(true);
    EXPECT_TRUE(key.controller.calls.empty()) << "the skip flag";
    EXPECT_EQ(key.controller.RouteKeyDown('H', 1, 0, false, false, false), 0);
    key.controller.RouteUpdate(false);
    EXPECT_EQ(key.controller.calls, std::vector<std::string>{"5"});
}

TEST(FunctorBindings, TheTargetIsFoundThroughTheGroupsOrIsTheDefault)
{
    SController fallback;
    const CKeyBinding binding("k", kbKeyDown, 'K');
    CKeyBindingFunctor alone(binding, &fallback, ToBindingAction(&SController::One), 4);
    EXPECT_EQ(alone.GetTarget(), &fallback) << "no parent group";
    EXPECT_EQ(alone.Fire(kbKeyDown, 'K'), 1);
    EXPECT_EQ(fallback.calls, std::vector<std::string>{"4"});

    // The copy keeps the action, the integer 4 and the default target of `alone`, but it now sits
    // in a group, so the controller above it is preferred to `fallback`.
    SFixture fixture(std::make_unique<CKeyBindingFunctor>(alone));
    EXPECT_STREQ(fixture.functor->GetClassName(), "CKeyBindingFunctor");
    EXPECT_EQ(fixture.functor->GetTarget(), &fixture.controller);
    // Through a root that is no controller the groups find nothing.
    CControlBinding plainRoot;
    CBindingGroup* group = fixture.group;
    // The event now enters through plainRoot, and the lookup follows that route instead of ending
    // at the fixture's controller, whose log stays empty.
    plainRoot.AddChild(group, false, true);
    EXPECT_EQ(plainRoot.RouteKeyDown('K', 1, 0, false, false, false), 1);
    // One call came from the direct Fire above, the second from this routed key.
    EXPECT_EQ(fallback.calls.size(), 2u) << "the default target";
    EXPECT_TRUE(fixture.controller.calls.empty());
}
