#pragma once
// Constants shared by the ragdoll physics, as 32-bit floats. Units: lengths
// in centimetres, time in milliseconds (animation time), masses in the body
// files' units. Values derived from others are computed from them here, so a
// change of the base value carries through.
namespace phys {

// Integrator step sizes (milliseconds): first step of a registered body or a
// group, smallest step (also the time epsilon of the integrator and the
// system) and largest step.
inline constexpr float kPhysInitialStep = 8.0f;
inline constexpr float kPhysMinStep = 0.001f;
inline constexpr float kPhysMaxStep = 50.0f;

// Per-index error tolerances of the integrator: hinge angle rate, each
// quaternion component's rate, six-DOF translation and its rate.
inline constexpr float kPhysHingeRateTolerance = 0.001f;
inline constexpr float kPhysQuatRateTolerance = 0.001f;
inline constexpr float kPhysTranslationTolerance = 1.0f;
inline constexpr float kPhysLinearRateTolerance = 0.01f;
// Coordinate tolerance of hinge angles and quaternion components.
inline constexpr float kPhysAngleTolerance = 0.01f;

// Squared bone speed counted as rest by the automatic stop:
// (2 x kPhysLinearRateTolerance) squared, 0.0004.
inline constexpr float kPhysRestSpeedSq = (2.0f * kPhysLinearRateTolerance) * (2.0f * kPhysLinearRateTolerance);
// Largest root speed (cm/ms) accepted when a body starts from frames.
inline constexpr float kPhysMaxStartSpeed = 2.0f;
// Time gap (ms) from which interpolation between states is joint-aware.
inline constexpr float kPhysBlendGap = 25.0f;

// Default density of bones (mass per cubic centimetre).
inline constexpr float kPhysBoneDensity = 0.00035f;
// Default joint friction.
inline constexpr float kPhysDefaultFriction = 10.0f;
// Reset value of the nearest-contact measure of contact states and queries.
inline constexpr float kPhysFarDistance = 100000.0f;
// Gravity: 9.8 m/s^2 in cm/ms^2.
inline constexpr float kPhysGravity = 0.00098f;
// Linear drag coefficient of bones.
inline constexpr float kPhysDragCoefficient = 0.013f;
// Default and full-ramp pose drive strength: kPhysGravity x 1250 in double
// precision, rounded to float (1.22500002).
inline constexpr float kPhysDriveStrength = static_cast<float>(static_cast<double>(kPhysGravity) * 1250.0);
// Default collision rigidity and damping of bones.
inline constexpr float kPhysCollisionRigidity = 1.5f;
inline constexpr float kPhysCollisionDamping = 0.3f;

}  // namespace phys
