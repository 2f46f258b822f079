#pragma once
// Stand-in for the battle's input controller and its state (tactical input
// controller: CTactGameControl with TactControlState), until the tactical
// input controller exists. The tactical game creates one; the key bindings call it.
// This one records the action numbers that reach it and the resets of its
// state.
#include <cstdint>
#include <vector>

#include "VyxLib/bindings/ControlBinding.h"

// The controller's selection-rectangle state, embedded in the tactical game:
// it notes the input the battle forwards (pressed, released and moved
// actions, values) and answers camera keys with `cameraKeyAnswer`.
struct TactControlState {
    // Back to no rectangle; counted.
    void Reset() { ++resets; }
    void OnActionPressed(int32_t action, int32_t /*x*/, int32_t /*y*/) { forwarded.push_back(action); }
    void OnActionReleased(int32_t action, int32_t /*x*/, int32_t /*y*/) { forwarded.push_back(action); }
    void OnCursorMoved(int32_t action, int32_t /*x*/, int32_t /*y*/) { forwarded.push_back(action); }
    void OnActionValue(int32_t action, int32_t /*value*/) { forwarded.push_back(action); }
    bool OnCameraKey(int32_t action)
    {
        forwarded.push_back(action);
        return cameraKeyAnswer;
    }

    int resets = 0;
    std::vector<int32_t> forwarded;
    bool cameraKeyAnswer = false;
};

class CTactGameControl : public CControlBinding {
public:
    // "CTactGameControl"; kind of "CTactGameControl", "CControlBinding",
    // "CBindingGroup".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;

    // Records `action`; answers false, as the controller does without a
    // battle.
    bool OnBindingAction(int32_t action);
    const std::vector<int32_t>& GetRecordedActions() const { return recordedActions; }
    void ClearRecordedActions() { recordedActions.clear(); }

private:
    std::vector<int32_t> recordedActions;
};
