#pragma once
// The circle's constants in the engine's float precision, and the rounded
// ones older angle code was written with. Each value keeps a name of its
// own, so that code using one computes what it always did, to the last bit.
namespace jrx {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kRadiansPerDegree = kPi / 180.0f;
constexpr float kDegreesPerRadian = 57.29578f;  // 180 / kPi

// Pi to five decimals, and the degree factors worked out from it.
constexpr float kRoundPi = 3.14159f;
constexpr float kRoundPiRadiansPerDegree = 0.01745328f;  // kRoundPi / 180
constexpr float kRoundPiDegreesPerRadian = 57.295826f;   // 180 / kRoundPi

// Pi / 180 to six digits.
constexpr float kSixDigitRadiansPerDegree = 0.0174533f;

}  // namespace jrx
