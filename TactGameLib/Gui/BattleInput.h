#pragma once
// CBattleInput: the way the battle window's actions reach the battle's input
// controller: an action starting at a point (dispatch), its button or key
// let go (release), an action carrying two numbers (point: the drag
// selection and the pointer tracking), the modifier value of action 109
// and the numbered actions of the unit panels (start). The default passes
// each to the running battle (TactGame's press, release, cursor, value and
// start entries) and drops it without a battle or while the battle is
// frozen; tests install a recording one. Main thread only.
#include <cstdint>

class CBattleInput {
public:
    virtual ~CBattleInput() = default;
    virtual void Dispatch(int32_t action, int32_t x, int32_t y);
    virtual void Release(int32_t action, int32_t x, int32_t y);
    virtual void Point(int32_t action, int32_t a, int32_t b);
    virtual void Modifier(int32_t action, int32_t value);
    virtual void Start(int32_t action);

    // The input in use: the one installed, else the default.
    static CBattleInput& Current();
    // `input` (borrowed) from now on; null goes back to the default.
    static void Install(CBattleInput* input);
};
