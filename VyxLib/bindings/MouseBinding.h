#pragma once
// CMouseBinding: a mouse event with a condition on the mouse buttons and one
// on the keyboard. The button is a virtual-key code (1 left, 2 right,
// 4 middle), 0 for moves and the wheel. A binding also matches events of
// other buttons while its own button is held. In the button condition the
// event's own button counts as held.
#include "VyxLib/bindings/BasicBinding.h"

// The events a mouse binding describes.
enum EMouseBindingKind : int32_t {
    mbPressed = 1,
    mbReleased = 2,
    mbDoubleClicked = 3,
    mbHeld = 4,  // tested on every per-frame update
    mbWheel = 5,
    mbMoved = 6,
};

class CMouseBinding : public CBasicBinding {
public:
    // SetNames(name, caption); a condition not given has all three entries
    // empty.
    CMouseBinding(const char* name, int32_t kind, int32_t button, const CBindingModifiers* buttonCondition = nullptr,
                  const CBindingModifiers* keyCondition = nullptr, const char* caption = nullptr);
    CMouseBinding(const CMouseBinding& other) = default;

    // "CMouseBinding"; kind of "CMouseBinding", "CBasicBinding".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    std::unique_ptr<CBasicBinding> Clone() const override;
    // Caption, ": ", the held entries of both conditions as "<name>",
    // "<button>" for a button other than 0, then " [DOWN]", " [UP]",
    // " [WHEEL]" or " [MOVE]" by the kind.
    tvk::CHappyString& Describe(tvk::CHappyString& text) const override;

    // Does on this binding what the constructor does.
    void Set(const char* name, int32_t kind, int32_t button, const CBindingModifiers* buttonCondition = nullptr,
             const CBindingModifiers* keyCondition = nullptr, const char* caption = nullptr);
    // True when the button is 0, is `eventButton` or is held now, the button
    // condition matches with `eventButton` held and the key condition
    // matches.
    bool Matches(int32_t eventButton) const;

    int32_t GetKind() const { return kind; }
    int32_t GetButton() const { return button; }
    const CBindingModifiers& GetButtonCondition() const { return buttonCondition; }
    const CBindingModifiers& GetKeyCondition() const { return keyCondition; }

private:
    int32_t kind = 0;
    int32_t button = 0;
    CBindingModifiers buttonCondition;
    CBindingModifiers keyCondition;
};
