#pragma once
// CKeyBindingFunctor: a key binding that acts. When a key event of its kind
// reaches it through command-target routing and the binding matches, it
// finds its controller (SBindingTarget) and calls the controller's action,
// then answers handled (1), also when no controller was found. Events of
// another kind, or that do not match, pass on (0).
#include "VyxLib/bindings/KeyBinding.h"
#include "app/bindings/BindingAction.h"

class CKeyBindingFunctor : public CKeyBinding {
public:
    // A copy of `binding` calling `action` with `actionArgument` on the
    // controller of class "CTactGameControl", or on `defaultTarget` when the
    // groups find none.
    CKeyBindingFunctor(const CKeyBinding& binding, CCmdTarget* defaultTarget, BindingIntAction action,
                       int32_t actionArgument);
    CKeyBindingFunctor(const CKeyBindingFunctor& other) = default;

    // "CKeyBindingFunctor"; kind of "CKeyBindingFunctor", "CKeyBinding",
    // "CBasicBinding".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    std::unique_ptr<CBasicBinding> Clone() const override;

    // Key down fires kind 1, key up kind 2 with the event's key; the
    // per-frame update fires kind 3 with key 0 unless `skip` is set.
    int OnKeyDown(int key, uint16_t repeat, uint8_t keyFlags, bool shift, bool alt, bool ctrl) override;
    int OnKeyUp(int key, bool shift, bool alt, bool ctrl) override;
    void OnUpdate(bool skip) override;

    // 0 when `kind` is not the binding's or Matches(key) fails; else calls
    // the action without argument when one is set, otherwise the action
    // with the stored argument, on the controller (nothing without one), and
    // answers 1.
    int Fire(int32_t kind, int32_t key);
    CCmdTarget* GetTarget() const { return target.Resolve(*this); }
    // An action without argument, called instead of the one with an integer.
    void SetAction(BindingAction newAction) { action = newAction; }

private:
    SBindingTarget target;
    BindingAction action = nullptr;
    BindingIntAction intAction = nullptr;
    int32_t actionArgument = 0;
};
