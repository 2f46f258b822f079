#pragma once
// The kinds of skeleton type other than the plain one, made by record
// keyword. "HUMANOID_SKELETON_TYPE" is registered from the start. Names
// compare exactly.
#include "tvk/strings/String.h"

class CSkeletonType;

using SkeletonTypeFactory = CSkeletonType* (*)();

struct SSkeletonTypeFactoryEntry {
    tvk::CString name;
    SkeletonTypeFactory factory;
};

// Does nothing when `name` is registered already.
void RegisterSkeletonTypeFactory(const char* name, SkeletonTypeFactory factory);
// Removes the entry, keeping the order of the others.
void UnregisterSkeletonTypeFactory(const char* name);
// The entry of `name`, or null.
const SSkeletonTypeFactoryEntry* FindSkeletonTypeFactory(const char* name);
