#pragma once
// The unit records of "Units/Configs" that stand on their own: the
// trainings ("Training.txt"), the camera of a sub-race (written "SubCamera"
// inside a "SubSubrace") and the sounds an armour makes on a material
// (written "SubMaterialSound" inside an armour entry of a sub-race; the
// attack modes' records of that class name are WeaponMaterialSound).
//
// Members are declared with the value a fresh record holds; a field missing
// from a file keeps it. Members marked "not in the file" are never read or
// written. Serialize lists the fields in file order.
#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/services/SoundSet.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// A training that units of the allowed kinds take with training points.
struct SubTraining {
    enum EUnitKind : int { kSoldier = 0, kScientist = 1, kTechnician = 2 };

    int permanentEffectIndex = -1;  // not in the file: the Effect table's permanenteffectid
    int id = -1;                    // the number in the text keys
    int index = -1;                 // not in the file: position in the Training table
    tvk::CString name;
    // Not in the file: the texts of section "Training", filled on loading.
    tvk::CMLString nameText;
    tvk::CMLString abbrText;
    tvk::CMLString descriptionText;
    tvk::CMLString tooltipText;
    int pointsneeded = 0;  // 0: the training is never available
    bool isallowedforsoldier = false;
    bool isallowedforscientist = false;
    bool isallowedfortechnician = false;
    tvk::CString permanenteffectid;
    tvk::CString g_trainingiconid;
    // The training that must be available first; 0 means none, and -1 (a
    // file without the field) names no training, so this one never is.
    int trainingneededIndex = -1;
    int followUpIndex = -1;  // not in the file: a training that needs this one, -1 for none
    int raceIndex = -1;      // in the Race table
    tvk::CString prerequisityStringId;
    int prerequisityEntityIndex = -1;  // not in the file: the Entity table's prerequisityStringId
    int roboticItemIndex = -1;         // not in the file: the item template whose robot part names it

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the four texts from the keys "%03d::name", "::abbr",
    // "::description" and "::tooltip" made with `id`.
    void OnLoaded(int objectFlags);

    // Whether units of `kind` (EUnitKind) may take it; false for other kinds.
    bool IsAllowedFor(int kind) const;
    const tvk::CMLString& GetDescriptionText() const { return descriptionText; }
};

// The camera and light files of a sub-race, embedded in its record.
struct SubraceCamera {
    tvk::CString camerafile;
    tvk::CString lightfile;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The sounds a unit wearing an armour makes on one material.
struct SubMaterialSound {
    tvk::CString materialid;  // a material by name
    int materialIndex = -1;   // not in the file: in the Material table, linked after loading
    CSoundSet stepSound;      // its file name is the field "s_stepid"
    CSoundSet bodyFallSound;  // its file name is the field "s_bodyfallid"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Loads both sounds from their file names.
    void OnLoaded(int objectFlags);
};
