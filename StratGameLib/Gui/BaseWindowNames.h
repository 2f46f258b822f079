#pragma once
// The window file names the base management window's sources share.

// A building slot's frame and the face (picture) inside it.
constexpr const char* kFrameName = "BuildingSlot";
constexpr const char* kFaceName = "BuildingSlotXicht";
// The rows of the building information lists.
constexpr const char* kInfoRow = "Item";
