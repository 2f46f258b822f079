#pragma once
// The window-file keywords of the unit's information and portrait panels,
// which the unit panel and the equipment window make.
constexpr char kInfoKeyword[] = "UNIT_INFO";
constexpr char kPortraitKeyword[] = "XICHT_PANEL";
