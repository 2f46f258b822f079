#pragma once
// The circle's constant in the engine's float precision.
namespace jrx {

constexpr float kPi = 3.14159265f;

}  // namespace jrx
