#pragma once
// CMouseBindingFunctor: a mouse binding that acts. When a mouse event of its
// kind reaches it through command-target routing and the binding matches,
// it finds its controller (SBindingTarget) and calls the first action that
// is set, then answers handled (1), also when no controller was found.
// Events of another kind, or that do not match, pass on (0).
//
// Button events carry no integers: they pass kUseDefault, which the call
// replaces by the stored first, resp. second, integer. The wheel passes its
// delta (the low 16 bits of the event's value, signed) times the first
// integer, or times 1 when that is 0.
#include "VyxLib/bindings/MouseBinding.h"
#include "app/bindings/BindingAction.h"

class CMouseBindingFunctor : public CMouseBinding {
public:
    static constexpr int32_t kUseDefault = 0x7FFFFFFF;

    // A copy of `binding` calling `action` on the controller of class
    // "CTactGameControl", or on `defaultTarget` when the groups find none;
    // `firstInteger` is the default of the first argument and the wheel
    // factor, the second integer is 0.
    CMouseBindingFunctor(const CMouseBinding& binding, CCmdTarget* defaultTarget, BindingIntAction action,
                         int32_t firstInteger);
    CMouseBindingFunctor(const CMouseBindingFunctor& other) = default;

    // "CMouseBindingFunctor"; kind of "CMouseBindingFunctor",
    // "CMouseBinding", "CBasicBinding".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    std::unique_ptr<CBasicBinding> Clone() const override;

    // Presses fire kind 1, releases 2, double clicks 3 with the event's
    // button (1 left, 4 middle, 2 right); moves fire kind 6, the wheel 5 and
    // the per-frame update 4 (unless `skip` is set), each with button 0.
    int OnLButtonUp(int x, int y) override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonDblClk(int x, int y) override;
    int OnMButtonUp(int x, int y) override;
    int OnMButtonDown(int x, int y) override;
    int OnMButtonDblClk(int x, int y) override;
    int OnRButtonUp(int x, int y) override;
    int OnRButtonDown(int x, int y) override;
    int OnRButtonDblClk(int x, int y) override;
    int OnMouseMove(int x, int y) override;
    int OnMouseWheel(int delta) override;
    void OnUpdate(bool skip) override;

    // 0 when `kind` is not the binding's or Matches(button) fails; else calls
    // on the controller (nothing without one) the action without argument,
    // or else the one with an integer (first), or else the one with two
    // (first, second), and answers 1.
    int Fire(int32_t kind, int32_t button, int32_t first, int32_t second);
    CCmdTarget* GetTarget() const { return target.Resolve(*this); }
    // The other actions: the one without argument is called before the one
    // with an integer, the one with two after it.
    void SetAction(BindingAction newAction) { action = newAction; }
    void SetPairAction(BindingIntPairAction newAction) { pairAction = newAction; }
    void SetSecondInteger(int32_t value) { secondInteger = value; }

private:
    int FireButton(int32_t kind, int32_t button) { return Fire(kind, button, kUseDefault, kUseDefault); }

    SBindingTarget target;
    BindingAction action = nullptr;
    BindingIntAction intAction = nullptr;
    BindingIntPairAction pairAction = nullptr;
    int32_t firstInteger = 0;
    int32_t secondInteger = 0;
};
