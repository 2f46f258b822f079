#pragma once
// The springs the ragdoll's joints share: the one the ball-and-socket and
// hinge joints hold their limits with, and the damping of the drives of the
// ball-and-socket and six-degree joints. Each joint keeps its drive's
// rigidity, and the hinge its drive's damping, to itself.
constexpr float kJointLimitRigidity = 0.1f;
constexpr float kJointLimitDamping = 0.3f;
constexpr float kJointDriveDamping = 0.3f;
