#pragma once
// The characters of "Units/Configs/Character.txt" (list record "Character"):
// story persons and recruitable characters, each with an optional unit part.
//
// A character reads strictly: its 17 fields once each, in file order, the
// unit part after its "PTR" line (which follows "subraceIndex"). A missing or
// displaced field ends the character with 1 (a unit part under another field
// name with 2) and the table with -6: the characters read before it stay,
// and since the table's numbering does not run, each keeps `index` -1. The
// unit part reads order-tolerantly.
//
// Members are declared with the value a fresh record holds; members marked
// "not in the file" are never read or written (index members -1 until the
// link passes or the table's numbering set them). A character's unit part is
// shared by its copies and released with the last of them.
#include <array>
#include <memory>
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/database/NestedRecords.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// The unit part of a character ("Characterunit", pointer-held).
struct Characterunit {
    int id = -1;
    tvk::CString g_headmodelid;
    tvk::CString temporaryeffectid;  // the effect the character carries, by name
    int temporaryEffectIndex = -1;   // not in the file: in the Effect table
    int familyIndex = -1;            // in the Family table
    bool hascreepywalk = false;
    tvk::CString defaultarmourStringId;  // the default armour's item template by name
    int defaultArmourIndex = -1;         // not in the file: in the ItemTemplate table
    std::vector<CharacterAttribute> ListOfAttribute;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The texts of a character, in fill order.
enum ECharacterText : int {
    kCharacterBatteryText,
    kCharacterBiographyText,
    kCharacterBuildingText,
    kCharacterGrenadeText,
    kCharacterNameText,
    kCharacterNickText,
    kCharacterTitleText,
    kCharacterPowerplantText,
    kCharacterProjectText,
    kCharacterRegionDeadText,
    kCharacterRegionFameText,
    kCharacterShiftText,
    kCharacterTechnologyText,
    kCharacterWeaponText,
    kCharacterTexts
};

// One character. Its texts are "%03d::<key word>" of its id in the
// localisation section "Character", filled on every load.
struct SubCharacter {
    // The key words of the texts, by ECharacterText.
    static constexpr std::array<const char*, kCharacterTexts> kTextWords = {
        "battery",    "biography", "building",   "grenade",    "name",  "nick",       "title",
        "powerplant", "project",   "regiondead", "regionfame", "shift", "technology", "weapon"};

    int id = -1;
    int index = -1;  // not in the file
    tvk::CString name;
    tvk::CString nick;
    tvk::CString showtriggerid;  // its show trigger by name
    int subraceIndex = 0;        // in the Subrace table
    int defaulttraining1Index = -1;
    int defaulttraining2Index = -1;
    int defaulttraining3Index = -1;
    int startsoldierlevelIndex = -1;  // the three starting levels, in the Experiencelevel table
    int startscientistlevelIndex = -1;
    int starttechnicianlevelIndex = -1;
    tvk::CString g_ifacehead2did;
    tvk::CString g_ifacehead2dawayid;
    tvk::CString g_ifacehead2dbigid;
    tvk::CString videodir;
    tvk::CString sounddir;
    std::shared_ptr<Characterunit> unit;                // the field "Characterunit"; null without a unit part
    std::array<tvk::CMLString, kCharacterTexts> texts;  // not in the file: by ECharacterText

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the fourteen texts.
    void OnLoaded(int objectFlags);
    // The unit part, or null.
    const Characterunit* GetCharacterUnit() const { return unit.get(); }
    // The localised texts.
    const tvk::CMLString& GetBatteryText() const { return texts[kCharacterBatteryText]; }
    const tvk::CMLString& GetBiographyText() const { return texts[kCharacterBiographyText]; }
    const tvk::CMLString& GetBuildingText() const { return texts[kCharacterBuildingText]; }
    const tvk::CMLString& GetGrenadeText() const { return texts[kCharacterGrenadeText]; }
    const tvk::CMLString& GetName() const { return texts[kCharacterNameText]; }
    const tvk::CMLString& GetNickText() const { return texts[kCharacterNickText]; }
    const tvk::CMLString& GetTitleText() const { return texts[kCharacterTitleText]; }
    const tvk::CMLString& GetPowerplantText() const { return texts[kCharacterPowerplantText]; }
    const tvk::CMLString& GetProjectText() const { return texts[kCharacterProjectText]; }
    const tvk::CMLString& GetRegionDeadText() const { return texts[kCharacterRegionDeadText]; }
    const tvk::CMLString& GetRegionFameText() const { return texts[kCharacterRegionFameText]; }
    const tvk::CMLString& GetShiftText() const { return texts[kCharacterShiftText]; }
    const tvk::CMLString& GetTechnologyText() const { return texts[kCharacterTechnologyText]; }
    const tvk::CMLString& GetWeaponText() const { return texts[kCharacterWeaponText]; }
    // The head picture's graphic: while away (true) or present (false).
    // The design calls this GetFaceImage.
    const tvk::CString& GetHeadImageId(bool away) const { return away ? g_ifacehead2dawayid : g_ifacehead2did; }
    // The design calls this GetBigFaceImage.
    const tvk::CString& GetBigHeadImageId() const { return g_ifacehead2dbigid; }
    const tvk::CString& GetVideoDir() const { return videodir; }
};
