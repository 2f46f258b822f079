#pragma once
// The shot kinds of weapons (the weapon records' shot kind).
constexpr int kShotOrdinary = 1;
constexpr int kShotHeal = 2;    // heals the organic
constexpr int kShotRepair = 3;  // heals the inorganic
constexpr int kShotArmourRepair = 4;
constexpr int kShotAutonomous = 6;
