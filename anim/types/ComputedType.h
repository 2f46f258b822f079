#pragma once
// The shipped form of a skeleton type: the game opens its animation system
// with single animations left unloaded (g_animFrontEndSwitch off), so every
// root animation type must bring its animations in a pack.
//
// Reads the type `sourceKey` below the open system's folder with its text
// animations and saves it as `targetKey` there, each root type writing its
// pack into the type folder's "_AnimPacks/" and naming it. Loading is
// switched on for the read and restored after. 0, or -1 without an open
// system, when the source cannot be read or a file cannot be written.
int ComputeSkeletonType(const char* sourceKey, const char* targetKey);
