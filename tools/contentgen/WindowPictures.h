#pragma once
// The pictures the equipment, people and base windows show: every item
// template's picture (a quad of its inventory shape, 32 units a cell, with
// a silhouette of its kind), each character's face as present, away and
// large, the slot frames behind the named graphics "Ramecek 25x30" and
// "Ramecek 50x60" (plain and red), the frame of an equipment grid's cell,
// the empty add-on slots ("Interface/Models/Equipment/UpgradeSlot" and
// "UpgradeSlotBattle"), the globe's speed indicators ("Interface/Models/Geosphere/SpeedPause",
// "Speed1" to "Speed3") and the sun of its solar activity panel
// ("Geosphere/SolarActivity") and the message dialog's icons
// ("Interface/Models/Dialog/IconAlert", "IconBan", "IconEvent"). The
// tables and window files under content/ name these files.
#include <string>
#include <vector>

#include "SceneModels.h"

namespace contentgen {

class CContentManagers;

// The textures; they are written before the models are made.
std::vector<SContentFile> MakeWindowPictureTextures();
std::vector<SContentFile> MakeWindowPictureModels(CContentManagers& managers);

// "Interface/Models/Items/<template name>.txt".
std::string ItemPicturePath(const char* itemName);
// "Interface/Models/Faces/<character name><form>.txt", form "", "Away" or "Big".
std::string FacePicturePath(const char* characterName, const char* form);

inline constexpr char kInventoryCellPicture[] = "Interface/Models/Equipment/InventoryCell.txt";

}  // namespace contentgen
