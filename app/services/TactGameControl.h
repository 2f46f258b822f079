#pragma once
// Stand-in for the tactical controller of the tactical game core, until the
// tactical game builds the real CTactGameControl (which starts the battle
// camera's movements). This one records the action numbers that reach it.
#include <cstdint>
#include <vector>

#include "VyxLib/bindings/ControlBinding.h"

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
