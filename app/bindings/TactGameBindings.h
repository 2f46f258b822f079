#pragma once
// CTactGameBindings: the tactical control group "tactGame". CreateBindings
// fills it with the functor bindings of quick save and load and of the
// tactical camera, which all call CTactGameControl::OnCameraKeyBinding with
// their action number; the first binding in table order that matches an
// event takes it. Key bindings fire on key down with Shift, Alt and Ctrl up
// (Ctrl held for the Ctrl+L and Ctrl+S rows); the free camera rotation fires
// on a middle-button press while the left and right buttons are up. The
// game window manager builds the group and makes it the root group's active
// group; the tactical controller links it as its own child too.
#include "VyxLib/bindings/ControlBinding.h"

class CTactGameBindings : public CControlBinding {
public:
    // Named "tactGame", without caption or controller class name until
    // CreateBindings. Answers the class questions as CControlBinding.
    CTactGameBindings();

    // Sets the controller class name "CTactGameControl" and appends the
    // 22 bindings.
    void CreateBindings() override;
};
