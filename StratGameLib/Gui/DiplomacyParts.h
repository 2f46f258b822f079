#pragma once
// What the diplomacy window's sources share: the section of its texts and
// the sides its special panels stand for.
constexpr const char* kDiplomacyTexts = "Diplomacy";
constexpr int kSkarnianSide = 8, kServantSide = 9;
