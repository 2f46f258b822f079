#pragma once
// The globe scene the running strategic game has loaded, for the geography
// code that marks the globe when there is one.
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/globe/GeosphereScene.h"

// Null without a game or before the globe is loaded.
inline CGeosphereScene* LoadedGlobeScene() { return StratGameExists() ? GLoadedGeosphereScene() : nullptr; }
