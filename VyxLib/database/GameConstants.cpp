/*
 * Expands the one constant list three times: into the float globals, into the table of names and
 * addresses, and into a count checked against kNamedConstants. A constant added to the list thus
 * reaches all three, but kNamedConstants must be raised by hand.
 */
#include "VyxLib/database/GameConstants.h"

#define VYX_DEFINE_GAME_CONSTANT(identifier) float identifier = 0.0f;
#define VYX_DEFINE_NAMED_GAME_CONSTANT(identifier, name) float identifier = 0.0f;
VYX_GAME_CONSTANTS(VYX_DEFINE_GAME_CONSTANT, VYX_DEFINE_NAMED_GAME_CONSTANT)
#undef VYX_DEFINE_GAME_CONSTANT
#undef VYX_DEFINE_NAMED_GAME_CONSTANT

jrx::SVec3 BarGreen = {0.0f, 0.0f, 0.0f};
jrx::SVec3 BarBlue = {0.0f, 0.0f, 0.0f};
jrx::SVec3 BarRed = {0.0f, 0.0f, 0.0f};
jrx::SVec3 BarBlack = {0.0f, 0.0f, 0.0f};

#define VYX_NAME_GAME_CONSTANT(identifier) {#identifier, &identifier},
#define VYX_NAME_NAMED_GAME_CONSTANT(identifier, name) {name, &identifier},
// Each entry holds its global's address, so a write through the table changes the variable itself.
const db::SNamedConstant db::kNamedConstantGlobals[kNamedConstants] = {
    VYX_GAME_CONSTANTS(VYX_NAME_GAME_CONSTANT, VYX_NAME_NAMED_GAME_CONSTANT)};
#undef VYX_NAME_GAME_CONSTANT
#undef VYX_NAME_NAMED_GAME_CONSTANT

// The array's bound would let a shorter list pass with empty entries.
#define VYX_COUNT_GAME_CONSTANT(identifier) +1
#define VYX_COUNT_NAMED_GAME_CONSTANT(identifier, name) +1
static_assert(0 VYX_GAME_CONSTANTS(VYX_COUNT_GAME_CONSTANT, VYX_COUNT_NAMED_GAME_CONSTANT) == db::kNamedConstants);
#undef VYX_COUNT_GAME_CONSTANT
#undef VYX_COUNT_NAMED_GAME_CONSTANT

// For example, 255075 splits into 25, 50 and 75 and gives 0.25, 0.5 and 0.75. The limit is applied
// before the cast because converting a float beyond the int range is undefined.
jrx::SVec3 db::DecodeColour(float value)
{
    constexpr float kLargest = 999999.0f;
    // Written so that NaN falls to 0.
    const int number = value > 0.0f ? static_cast<int>(value < kLargest ? value : kLargest) : 0;
    return {static_cast<float>(number / 10000) / 100.0f, static_cast<float>(number % 10000 / 100) / 100.0f,
            static_cast<float>(number % 100) / 100.0f};
}

void db::SetBarColours()
{
    BarGreen = {58.0f / 255.0f, 205.0f / 255.0f, 0.0f};
    BarBlue = {132.0f / 255.0f, 132.0f / 255.0f, 132.0f / 255.0f};
    BarRed = {178.0f / 255.0f, 38.0f / 255.0f, 0.0f};
    BarBlack = {0.0f, 0.0f, 0.0f};
}
