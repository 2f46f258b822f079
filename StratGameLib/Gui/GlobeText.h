#pragma once
// The texts of the geosphere window's panels: keys of the localisation
// package "Globe", looked up in the localisation pack of the desktop window
// the panel lives on (a key without a text is shown as it stands and
// reported).
#include <string>

#include "tvk/strings/MLString.h"

class CGUIWnd;
class LocalizationPack;

// The pack of the desktop window `window` lives on; null without one.
LocalizationPack* TextsOf(const CGUIWnd* window);
// The text of `key` in the package "Globe" of `pack`; the key widened
// without a pack.
tvk::CMLString GlobeText(LocalizationPack* pack, const std::string& key);
