/*
 * Matches mouse events against one stored button and two separate conditions, and builds the text
 * that shows the binding. All state is written by Set, which the constructor also uses; Matches
 * and Describe only read it.
 */
#include "VyxLib/bindings/MouseBinding.h"

#include "VyxLib/objects/GuiInput.h"

namespace {

const char* MouseKindSuffix(int32_t kind)
{
    switch (kind) {
    case mbPressed: return " [DOWN]";
    case mbReleased: return " [UP]";
    case mbWheel: return " [WHEEL]";
    case mbMoved: return " [MOVE]";
    // Double clicks and held buttons end up here, so their descriptions carry no suffix.
    default: return "";
    }
}

}  // namespace

CMouseBinding::CMouseBinding(const char* name, int32_t kind, int32_t button, const CBindingModifiers* buttonCondition,
                             const CBindingModifiers* keyCondition, const char* caption)
{
    Set(name, kind, button, buttonCondition, keyCondition, caption);
}

const char* CMouseBinding::GetClassName() const { return "CMouseBinding"; }

bool CMouseBinding::IsKindOf(const char* name) const { return IsNameInList(name, {"CMouseBinding", "CBasicBinding"}); }

std::unique_ptr<CBasicBinding> CMouseBinding::Clone() const { return std::make_unique<CMouseBinding>(*this); }

tvk::CHappyString& CMouseBinding::Describe(tvk::CHappyString& text) const
{
    return DescribeEvent(text, {&buttonCondition, &keyCondition}, button, MouseKindSuffix(kind));
}

void CMouseBinding::Set(const char* name, int32_t newKind, int32_t newButton,
                        const CBindingModifiers* newButtonCondition, const CBindingModifiers* newKeyCondition,
                        const char* caption)
{
    SetNames(name, caption);
    kind = newKind;
    button = newButton;
    // Each condition left out is reset on its own, so nothing from an earlier Set survives.
    buttonCondition = newButtonCondition ? *newButtonCondition : CBindingModifiers();
    keyCondition = newKeyCondition ? *newKeyCondition : CBindingModifiers();
}

bool CMouseBinding::Matches(int32_t eventButton) const
{
    if (button != 0 && button != eventButton && !IsGuiKeyDown(button)) return false;
    // The event's button is passed here, not the stored one: when binding button 1 matches an
    // event of button 2 because 1 is held, it is 2 that counts as held.
    if (!buttonCondition.MatchesCountingKey(eventButton)) return false;
    return keyCondition.Matches();
}
