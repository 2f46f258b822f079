#pragma once
// Closing a selection panel of the geosphere window: the panel slides shut
// and, when the globe selection is still the object the panel showed, the
// selection is cleared too, so the panel does not open again at once.
#include <functional>

#include "StratGameLib/selection/GeoSelection.h"

class CGUIToolControl;

// Nothing for a null or already minimised tool window. `showsSelection`
// answers whether a selection is the panel's own object.
void ClosePanel(CGUIToolControl* tool, const std::function<bool(const CGeoSelection::SSelection&)>& showsSelection);
