// Bindings and binding groups: conditions, matches against the GUI
// manager's key states, descriptions, class answers, adding, copying,
// finding and removing.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/bindings/ControlBinding.h"
#include "VyxLib/bindings/KeyBinding.h"
#include "VyxLib/bindings/MouseBinding.h"
#include "VyxLib/tests/bindings/GuiKeyState.h"

namespace {

using plat::VK_CONTROL;
using plat::VK_LBUTTON;
using plat::VK_MBUTTON;
using plat::VK_MENU;
using plat::VK_RBUTTON;
using plat::VK_SHIFT;

// Builds bindings and groups by hand and checks what they answer. Conditions come from Modifiers,
// which takes up to three signed key codes: a positive code must be held, a negative one must be
// up, and 0 leaves its entry empty. The matching tests first create a CGuiKeyState, because
// Matches is given no key table and the constructor makes that object's window the active one;
// keys pressed there stay down until released. The group tests move ownership into the groups and
// keep raw pointers for later checks.
CBindingModifiers Modifiers(int32_t first, int32_t second = 0, int32_t third = 0)
{
    CBindingModifiers modifiers;
    modifiers.Set(first, second, third);
    return modifiers;
}

// The text starts as "> " so that the expected strings also prove that a description is appended
// to what the text already holds and does not replace it.
std::string Describe(const CBasicBinding& binding)
{
    tvk::CHappyString text("> ");
    return binding.Describe(text).CStr();
}

}  // namespace

TEST(Bindings, ModifiersSayWhichKeysMustBeHeldOrUp)
{
    // Set splits each signed code into a positive code and a flag: -VK_SHIFT is stored as codes[0]
    // == VK_SHIFT, and VK_CONTROL in third place gives mustBeDown[2] == true.
    const CBindingModifiers ctrlOnly = Modifiers(-VK_SHIFT, -VK_MENU, VK_CONTROL);
    EXPECT_EQ(ctrlOnly.codes[0], VK_SHIFT);
    EXPECT_FALSE(ctrlOnly.mustBeDown[1]);
    EXPECT_TRUE(ctrlOnly.mustBeDown[2]);
    tvk::CHappyString text;
    // Only the key that must be held is named; the two that must be up leave no trace in the text.
    EXPECT_STREQ(ctrlOnly.Describe(text).CStr(), "<Ctrl>");

    CGuiKeyState keys;
    // Nothing is held yet, so the Ctrl entry fails. Pressing Ctrl satisfies all three entries, and
    // adding Shift, with Ctrl still down, breaks the one that wants Shift up.
    EXPECT_FALSE(ctrlOnly.Matches());
    keys.Press({VK_CONTROL});
    EXPECT_TRUE(ctrlOnly.Matches());
    keys.Press({VK_SHIFT});
    EXPECT_FALSE(ctrlOnly.Matches());
    // Ctrl and Shift are still held here, so a set of three empty entries matches whatever the key
    // state is.
    EXPECT_TRUE(Modifiers(0).Matches()) << "empty entries are skipped";
}

TEST(Bindings, DescriptionsNameCaptionConditionsEventAndKind)
{
    const CBindingModifiers ctrl = Modifiers(-VK_SHIFT, -VK_MENU, VK_CONTROL);
    const CBindingModifiers left = Modifiers(VK_LBUTTON, -VK_RBUTTON);
    const CBindingModifiers shift = Modifiers(VK_SHIFT);
    struct SCase {
        std::unique_ptr<CBasicBinding> binding;
        const char* description;
    };
    // A plain array is filled in place, which the move-only unique_ptr member needs; a std::vector
    // built from the same list would have to copy its rows. The rows cover the fallbacks: an empty
    // caption gives way to the name, key 7 has no name and leaves "<>", key 0 leaves out the
    // brackets, and event 9 and the double click add no event word. With two condition sets, the
    // first one's keys come first.
    SCase cases[] = {
        {std::make_unique<CKeyBinding>("dot", kbKeyHeld, 190, nullptr, "CAPTION"), "> CAPTION: <.> [PRESSED]"},
        {std::make_unique<CKeyBinding>("unnamed", kbKeyDown, 7, nullptr, "CAPTION"), "> CAPTION: <> [DOWN]"},
        {std::make_unique<CKeyBinding>("quickLoad", kbKeyUp, 'L', nullptr, ""), "> quickLoad: <L> [UP]"},
        {std::make_unique<CKeyBinding>("quickLoad", kbKeyDown, 76, &ctrl, "ID_SYSTEM_QUICK_LOAD"),
         "> ID_SYSTEM_QUICK_LOAD: <Ctrl><L> [DOWN]"},
        {std::make_unique<CKeyBinding>("any", 9, 0), "> any: "},
        {std::make_unique<CMouseBinding>("zoom", mbWheel, 0, &left, &shift),
         "> zoom: <Left Mouse Button><Shift> [WHEEL]"},
        {std::make_unique<CMouseBinding>("look", mbDoubleClicked, VK_MBUTTON), "> look: <Middle Mouse Button>"},
        {std::make_unique<CMouseBinding>("aim", mbMoved, 0), "> aim:  [MOVE]"},
    };
    for (const SCase& c : cases) EXPECT_EQ(Describe(*c.binding), c.description);
    // A clone describes itself the same way.
    EXPECT_EQ(Describe(*cases[3].binding->Clone()), cases[3].description);
}

TEST(Bindings, KeyAndMouseMatchesReadTheHeldKeys)
{
    // The keys in `held` are pressed before the match, while `event` is the code handed to
    // Matches. The two are separate: a row can pass a key as the event without its being held.
    struct SCase {
        std::vector<int> held;
        std::unique_ptr<CBasicBinding> binding;
        int32_t event;
        bool matches;
    };
    const CBindingModifiers notShift = Modifiers(-VK_SHIFT);
    const CBindingModifiers notA = Modifiers(-'A');
    const CBindingModifiers middleUp = Modifiers(-VK_MBUTTON);
    const CBindingModifiers middleDown = Modifiers(VK_MBUTTON);
    const CBindingModifiers leftUp = Modifiers(-VK_LBUTTON);
    SCase cases[] = {
        // Key 0 matches every key.
        {{}, std::make_unique<CKeyBinding>("any", kbKeyDown, 0), 'B', true},
        {{}, std::make_unique<CKeyBinding>("any", kbKeyDown, 0, &notShift), 'C', true},
        {{VK_SHIFT}, std::make_unique<CKeyBinding>("any", kbKeyDown, 0, &notShift), 'C', false},
        // A held key matches other keys' events too.
        {{}, std::make_unique<CKeyBinding>("f8", kbKeyDown, 'F', &notShift), 'G', false},
        {{'F'}, std::make_unique<CKeyBinding>("f8", kbKeyDown, 'F', &notShift), 'G', true},
        {{'F'}, std::make_unique<CKeyBinding>("f8", kbKeyHeld, 'F'), 0, true},
        // A key binding tests an entry naming the event's key by its state.
        {{'A'}, std::make_unique<CKeyBinding>("a", kbKeyDown, 'A', &notA), 'A', false},
        {{}, std::make_unique<CKeyBinding>("a", kbKeyDown, 'A', &notA), 'A', true},
        // A mouse binding counts the event's own button as held.
        {{}, std::make_unique<CMouseBinding>("m", mbPressed, VK_MBUTTON, &middleUp), VK_MBUTTON, false},
        {{}, std::make_unique<CMouseBinding>("m", mbPressed, VK_MBUTTON, &middleDown), VK_MBUTTON, true},
        {{}, std::make_unique<CMouseBinding>("m", mbPressed, VK_MBUTTON, &leftUp, &notShift), VK_MBUTTON, true},
        {{VK_LBUTTON}, std::make_unique<CMouseBinding>("m", mbPressed, VK_MBUTTON, &leftUp), VK_MBUTTON, false},
        {{VK_MBUTTON}, std::make_unique<CMouseBinding>("m", mbPressed, VK_MBUTTON), VK_RBUTTON, true},
        {{}, std::make_unique<CMouseBinding>("m", mbPressed, VK_MBUTTON), VK_RBUTTON, false},
    };
    int row = 0;
    for (const SCase& c : cases) {
        // A new key state for each row starts with nothing held, so keys pressed for one row
        // cannot affect the next.
        CGuiKeyState keys;
        for (int code : c.held) keys.Press({code});
        // The two kinds are told apart here because Matches is called on the concrete class.
        // Anything that is not a key binding is cast to CMouseBinding unchecked, so a row with a
        // third kind would need its own branch.
        const auto* key = dynamic_cast<const CKeyBinding*>(c.binding.get());
        const bool matches =
            key ? key->Matches(c.event) : static_cast<const CMouseBinding&>(*c.binding).Matches(c.event);
        EXPECT_EQ(matches, c.matches) << "row " << row;
        ++row;
    }
}

TEST(Bindings, ClassAnswersFollowTheirOwnLists)
{
    CBindingGroup group;
    CControlBinding control;
    CKeyBinding key("k", kbKeyDown, 'K');
    CMouseBinding mouse("m", mbPressed, VK_LBUTTON);
    struct SCase {
        const CCmdTarget* target;
        const char* name;
        std::vector<const char*> kinds;
    };
    // "CCmdTarget" appears in no row's kinds, although each target is held through a CCmdTarget
    // pointer. The loop below therefore requires IsKindOf("CCmdTarget") to be false for all four
    // objects.
    const SCase cases[] = {
        {&group, "CBindingGroup", {"CBindingGroup"}},
        {&control, "CControlBinding", {"CControlBinding", "CBindingGroup"}},
        {&key, "CKeyBinding", {"CKeyBinding", "CBasicBinding"}},
        {&mouse, "CMouseBinding", {"CMouseBinding", "CBasicBinding"}},
    };
    const char* everyName[] = {"CCmdTarget",    "CBindingGroup", "CControlBinding",
                               "CBasicBinding", "CKeyBinding",   "CMouseBinding"};
    for (const SCase& c : cases) {
        EXPECT_STREQ(c.target->GetClassName(), c.name);
        EXPECT_TRUE(c.target->IsA(c.name));
        for (const char* name : everyName) {
            // The names are compared as std::string because comparing two const char* would
            // compare addresses, not letters.
            const bool listed = std::find_if(c.kinds.begin(), c.kinds.end(), [&](const char* kind) {
                                    return std::string(kind) == name;
                                }) != c.kinds.end();
            EXPECT_EQ(c.target->IsKindOf(name), listed) << c.name << " kind of " << name;
        }
    }
}

TEST(Bindings, AGroupListsWhatItOwnsAndLinksWhatHasNoParentYet)
{
    // Declared before the group, so it is destroyed after it and outlives the binding that keeps
    // it as parent.
    CCmdTarget elsewhere;
    CBindingGroup group("group");
    auto linked = std::make_unique<CKeyBinding>("linked", kbKeyDown, 'A');
    CKeyBinding* linkedBinding = linked.get();
    // The binding gets its parent before it joins the group. This is what makes AddBinding list
    // and own it without becoming its parent.
    elsewhere.AddChild(linkedBinding, false, false);
    EXPECT_TRUE(group.AddBinding(std::move(linked)));
    EXPECT_TRUE(group.AddBinding(std::make_unique<CKeyBinding>("own", kbKeyDown, 'B')));
    EXPECT_EQ(group.GetBindingCount(), 2);
    EXPECT_EQ(linkedBinding->GetParent(-1), &elsewhere) << "the link stays";
    // Two bindings are listed but only "own" is a child, so the indexes differ: child 0 is binding
    // 1.
    ASSERT_EQ(group.GetChildCount(), 1);
    EXPECT_EQ(group.GetChild(0), group.GetBinding(1));
    EXPECT_STREQ(group.GetCaption().CStr(), "group");

    // The copy clones both, linking only the clone of the linked one.
    const std::unique_ptr<CBindingGroup> copy = group.Clone();
    ASSERT_EQ(copy->GetBindingCount(), 2);
    // The clone of "linked" has no parent at all: it takes neither `elsewhere` from its source nor
    // the copy that lists it. The clone of "own" gets the copy as parent, not the source group.
    EXPECT_EQ(copy->GetBinding(0)->GetParent(-1), nullptr);
    EXPECT_EQ(copy->GetBinding(1)->GetParent(-1), copy.get());
    EXPECT_STREQ(copy->GetBinding(0)->GetName().CStr(), "linked");
    EXPECT_EQ(copy->GetChildCount(), 1);
}

TEST(Bindings, GroupsAreFoundByNameAmongControlGroupsOnly)
{
    CBindingGroup plain("wanted");
    EXPECT_EQ(plain.FindGroup("wanted"), nullptr) << "a plain group never answers itself";
    // The nesting is built from the inside out, plain > inner > wanted, because each group is
    // moved away when it is added. The raw pointer `wanted` stays usable since the object itself
    // does not move.
    auto inner = std::make_unique<CBindingGroup>("inner");
    auto control = std::make_unique<CControlBinding>(nullptr, "wanted");
    CControlBinding* wanted = control.get();
    inner->AddGroup(std::move(control), true);
    plain.AddGroup(std::move(inner), false);
    // The search goes down through two levels and passes over `plain`, which bears the same name
    // but is not a control group.
    EXPECT_EQ(plain.FindGroup("wanted"), wanted);
    EXPECT_EQ(wanted->FindGroup("wanted"), wanted);
    EXPECT_EQ(plain.FindGroup("other"), nullptr);
}

TEST(Bindings, RemovingAGroupHandsItBackUnlinked)
{
    CControlBinding root;
    auto active = std::make_unique<CBindingGroup>("active");
    CBindingGroup* group = active.get();
    root.AddGroup(std::move(active), true);
    CBindingGroup stranger("stranger");
    // A group that is not in the list gives null and leaves the list as it was, so the caller can
    // tell a failed removal from the result.
    EXPECT_EQ(root.RemoveGroup(&stranger), nullptr);
    EXPECT_EQ(root.GetGroupCount(), 1);
    EXPECT_EQ(group->GetParentGroup(), &root);
    EXPECT_EQ(group->GetRootGroup(), &root);

    // Ownership comes back to the caller. `group` points to the same object and stays valid as
    // long as `removed` does.
    const std::unique_ptr<CBindingGroup> removed = root.RemoveGroup(group);
    EXPECT_EQ(removed.get(), group);
    EXPECT_EQ(root.GetGroupCount(), 0);
    EXPECT_EQ(root.GetChildCount(), 0);
    // With no parent left, the group is its own root again; before the removal the answer was
    // `root`.
    EXPECT_EQ(group->GetRootGroup(), group);
}

TEST(Bindings, AControlGroupFindsItsTargetObjectItselfOrAsksUpwards)
{
    CControlBinding root("CTarget", "root");
    auto inner = std::make_unique<CControlBinding>();
    CControlBinding* child = inner.get();
    root.AddGroup(std::move(inner), true);
    // A control group counts as a CBindingGroup, so the child answers itself and does not ask its
    // parent. For "CKeyBinding" neither the child nor the root fits, and the search ends with
    // null.
    EXPECT_EQ(child->FindTarget("CBindingGroup"), child);
    EXPECT_EQ(child->FindTarget("CKeyBinding"), nullptr) << "nothing up to the root";

    CKeyBinding target("target", kbKeyDown, 'T');
    root.SetTargetObject(&target);
    // The child has no target object of its own; the request passes up to the root, whose target
    // object fits.
    EXPECT_EQ(child->FindTarget("CKeyBinding"), &target);
    // The new target is of the same class as the root, so both would fit "CControlBinding" and the
    // result shows which is tried first.
    CControlBinding other;
    root.SetTargetObject(&other);
    EXPECT_EQ(root.FindTarget("CControlBinding"), &other) << "the target object before the group itself";

    const std::unique_ptr<CBindingGroup> copy = root.Clone();
    EXPECT_EQ(copy->FindTarget("CKeyBinding"), nullptr) << "copies have no target object";
    // Clone returns the base type, so a cast is needed to reach the controller class name, which
    // the copy does keep.
    EXPECT_STREQ(static_cast<CControlBinding&>(*copy).GetControllerClassName().CStr(), "CTarget");
}
