#pragma once
// The armour entries of a sub-race (the elements of "ListOfArmour" in
// "Units/Configs/SubRace.txt"): how a unit of the sub-race looks and sounds
// in one armour. Both records read order-tolerantly. Members are declared
// with the value a fresh record holds (a field missing from a file keeps
// it); members marked "not in the file" are never read or written, the
// index members stay -1 until the link passes set them. Serialize lists the
// fields in file order.
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/sound/SoundSet.h"
#include "tvk/strings/String.h"

// The sounds a unit wearing the armour makes on one material ("SubMaterialSound"
// in an armour entry's ListOfMaterialSound; not the attack mode's record of
// that class name).
struct SubArmourMaterialSound {
    tvk::CString materialid;  // a material by name
    int materialIndex = -1;   // not in the file: in the Material table
    CSoundSet stepSound;      // its file name is the field "s_stepid"
    CSoundSet bodyFallSound;  // its file name is the field "s_bodyfallid"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Loads both sounds from their file names.
    void OnLoaded(int objectFlags);
};

// One armour of a sub-race. Its moving sound loads once its fields are read
// (none for an empty file name or one containing "empty.").
struct SubArmour {
    tvk::CString armourStringId;   // the armour's item template by name
    int armourTemplateIndex = -1;  // not in the file: in the ItemTemplate table
    tvk::CString g_modelid;        // the model worn in this armour
    tvk::CString videodir;         // the folder of the armour's videos
    tvk::CString sounddir;         // the folder of the armour's situation sounds
    tvk::CString corpseid;         // the corpse's item template by name; empty for none
    int corpseTemplateIndex = -1;  // not in the file: in the ItemTemplate table, -1 for an empty corpseid
    int shapetype = 0;
    tvk::CString onhitmaterialid;  // the material hits on the armour show, by name
    int onHitMaterialIndex = -1;   // not in the file: in the Material table
    CSoundSet movingSound;         // its file name is the field "s_movingid"
    std::vector<SubArmourMaterialSound> ListOfMaterialSound;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Loads the moving sound from its file name.
    void OnLoaded(int objectFlags);
    // The first material-sound entry of material `materialIndex`, null when none.
    const SubArmourMaterialSound* FindMaterialSound(int materialIndex) const;
};
