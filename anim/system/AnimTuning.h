#pragma once
// System-wide switches of the skeletal animation code, with their fixed
// initial values. Only the unit animation front end changes any of them
// (g_animFrontEndSwitch and g_animSavePhysicsState, when it opens the
// system).
#include <cstdint>

extern bool g_animDiffSmoothing;          // smooth the pose after the driving request changes
extern uint32_t g_animMaxDiffLength;      // ms, upper bound of a smoothing span
extern float g_animDiffLengthFactor;      // smoothing span as a share of the new request's length
extern bool g_animFastQuatInterpolation;  // blends use the fast slerp
extern float g_animFastQuatTolerance;     // the fast form serves weights in [-tol, 1 + tol]
extern bool g_animLiftEnabled;            // requests keep the lift offset given to them
extern bool g_animStepDirectionFromLine;  // step directions against the neighbouring footsteps' line
extern bool g_animPhysRequestsEnabled;    // subjects accept physics requests
extern bool g_animFrontEndSwitch;         // load flag of animation infos' pool lookups
extern bool g_animSkeletonTypeBindFlag;   // binding flag for skeleton types of loaded subjects
extern bool g_animPhysLodCopies;          // reduced bodies below the top level of detail
extern int32_t g_animPhysRequestDefaultSpan;
extern bool g_animSavePhysicsState;        // subjects save their physics queue and body state
extern const char* g_animPacksFolderName;  // "_AnimPacks/", inside a type's animation folder
