#pragma once
// The battle panels' icons: the stances (standing, kneeling, lying), the
// movement types (walking, running, crawling) and the attack types (at a
// target, at the ground, delayed) as figures on a coloured disc, shown by
// the unit panel's boxes and the unit information panel
// ("Interface/Models/Opt/Tactical/Taktical/cIkonaTak*"); each weapon mode's
// icon ("Interface/Models/WeaponModes/<mode>") and each training's mark
// ("Interface/Models/Trainings/<training>"). The tables and window files
// under content/ name these files.
#include <vector>

#include "SceneModels.h"

namespace contentgen {

class CContentManagers;

// The textures; they are written before the models are made.
std::vector<SContentFile> MakePanelIconTextures();
std::vector<SContentFile> MakePanelIconModels(CContentManagers& managers);

}  // namespace contentgen
