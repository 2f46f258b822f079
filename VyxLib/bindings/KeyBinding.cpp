/*
 * Matches key events against one stored key and a set of modifiers, and builds the text that shows
 * the binding. The constructor hands everything to Set, so a new binding and a changed one follow
 * the same path.
 */
#include "VyxLib/bindings/KeyBinding.h"

#include "VyxLib/objects/GuiInput.h"

namespace {

const char* KeyKindSuffix(int32_t kind)
{
    switch (kind) {
    case kbKeyDown: return " [DOWN]";
    case kbKeyUp: return " [UP]";
    case kbKeyHeld: return " [PRESSED]";
    default: return "";
    }
}

}  // namespace

CKeyBinding::CKeyBinding(const char* name, int32_t kind, int32_t key, const CBindingModifiers* modifiers,
                         const char* caption)
{
    Set(name, kind, key, modifiers, caption);
}

const char* CKeyBinding::GetClassName() const { return "CKeyBinding"; }

bool CKeyBinding::IsKindOf(const char* name) const { return IsNameInList(name, {"CKeyBinding", "CBasicBinding"}); }

std::unique_ptr<CBasicBinding> CKeyBinding::Clone() const { return std::make_unique<CKeyBinding>(*this); }

tvk::CHappyString& CKeyBinding::Describe(tvk::CHappyString& text) const
{
    return DescribeEvent(text, {&modifiers}, key, KeyKindSuffix(kind));
}

void CKeyBinding::Set(const char* name, int32_t newKind, int32_t newKey, const CBindingModifiers* newModifiers,
                      const char* caption)
{
    SetNames(name, caption);
    kind = newKind;
    key = newKey;
    // Null clears the modifiers of an earlier Set instead of keeping them.
    modifiers = newModifiers ? *newModifiers : CBindingModifiers();
}

bool CKeyBinding::Matches(int32_t eventKey) const
{
    // With key 65 and event key 0, this line passes only while 65 is held; with key 0 the
    // modifiers alone decide.
    if (key != 0 && key != eventKey && !IsGuiKeyDown(key)) return false;
    return modifiers.Matches();
}
