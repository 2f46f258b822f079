#pragma once
// CKeyBinding: a key event with a condition on other keys. The key is a
// virtual-key code; 0 stands for any key. A binding also matches events of
// other keys while its own key is held, so a per-frame test (event key 0)
// asks whether the key is held.
#include "VyxLib/bindings/BasicBinding.h"

// The events a key binding describes.
enum EKeyBindingKind : int32_t {
    kbKeyDown = 1,
    kbKeyUp = 2,
    kbKeyHeld = 3,  // tested on every per-frame update
};

class CKeyBinding : public CBasicBinding {
public:
    // SetNames(name, caption); `modifiers` is copied, null leaves all three
    // entries empty.
    CKeyBinding(const char* name, int32_t kind, int32_t key, const CBindingModifiers* modifiers = nullptr,
                const char* caption = nullptr);
    CKeyBinding(const CKeyBinding& other) = default;

    // "CKeyBinding"; kind of "CKeyBinding", "CBasicBinding".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    std::unique_ptr<CBasicBinding> Clone() const override;
    // Caption, ": ", the held modifiers as "<name>", "<key>" for a key other
    // than 0, then " [DOWN]", " [UP]" or " [PRESSED]" by the kind.
    tvk::CHappyString& Describe(tvk::CHappyString& text) const override;

    // Does on this binding what the constructor does.
    void Set(const char* name, int32_t kind, int32_t key, const CBindingModifiers* modifiers = nullptr,
             const char* caption = nullptr);
    // True when the key is 0, is `eventKey` or is held now, and the
    // modifiers match.
    bool Matches(int32_t eventKey) const;

    int32_t GetKind() const { return kind; }
    int32_t GetKey() const { return key; }
    const CBindingModifiers& GetModifiers() const { return modifiers; }

private:
    int32_t kind = 0;
    int32_t key = 0;
    CBindingModifiers modifiers;
};
