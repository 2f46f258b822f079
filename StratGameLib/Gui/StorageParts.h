#pragma once
// What the storage window's sources share: the section of its texts and
// the advisor's comment on taking weapons apart.
constexpr const char* kStorageTexts = "Storage";
constexpr const char* kWpnManipulationComment = "BossStorage5WpnManipulation_ST";
