#pragma once
// TerrainFollowCamera: the ninth camera of the battle. The camera manager
// creates it, hands it the mission's limits and resets it with the others,
// but nothing in the battle makes it current; it keeps the tactical base's
// history, slow mode and command hook over the engine camera's own update.
#include "TactGameLib/camera/TactCameraBase.h"

class TerrainFollowCamera : public TactCameraBase {};
