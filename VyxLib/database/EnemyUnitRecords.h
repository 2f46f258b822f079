#pragma once
// The enemy unit templates of "Units/Configs/EnemyUnit.txt" (list record
// "Enemyunit") with their equipment entries, and the sniper target sets of
// "Units/Configs/SniperTarget.txt" (list record "Snipertarget") with their
// items.
//
// All read order-tolerantly. Members are declared with the value a fresh
// record holds (a field missing from a file keeps it; values the files
// always give start at 0). Members marked "not in the file" are never read
// or written: `index` is set by the table's numbering, the other index
// members by the link passes (-1 until then, and when no record bears the
// name). Serialize lists the fields in file order.
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/database/NestedRecords.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// What a unit built from an enemy unit template receives in one body slot
// (element of ListOfEquipment).
struct SubEquipment {
    tvk::CString normalslotid;  // the body slot by name
    int normalSlotIndex = -1;   // not in the file: in the Normalslot table
    tvk::CString weaponid;      // the weapon's item template by name
    int weaponIndex = -1;       // not in the file: in the ItemTemplate table
    tvk::CString ammoid;        // the ammunition's item template by name
    int ammoIndex = -1;         // not in the file: in the ItemTemplate table
    int ammocount = 0;          // extra ammunition items
    tvk::CString equipmentid;   // one further item's template by name
    int equipmentIndex = -1;    // not in the file: in the ItemTemplate table

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// An enemy unit template. Its name text is "%03d::name" of its id in the
// localisation section "EnemyUnit", filled on every load.
struct SubEnemyunit {
    int id = -1;
    int index = -1;  // not in the file
    tvk::CString name;
    int subraceIndex = -1;               // in the Subrace table
    tvk::CString defaultarmourStringId;  // the default armour's item template by name
    int defaultArmourIndex = -1;         // not in the file: in the ItemTemplate table
    int experiencelevelIndex = -1;       // in the Experiencelevel table
    int typeIndex = 0;                   // in the Enemyunittype table
    std::vector<int> ListOfTraining;     // in the Training table
    std::vector<SubEquipment> ListOfEquipment;
    std::vector<EnemyUnitAttribute> ListOfAttribute;
    tvk::CMLString localizedName;  // not in the file

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A part of a unit a sniper can aim at (element of a sniper target's
// ListOfItem). Its kind comes from "hiteffecttype" on every load, exact
// letter case ("common" 0 ... "fallResistenceBroken" 3, any other 0).
struct SubItem {
    int id = -1;
    tvk::CString name;
    tvk::CString ifacebutton;  // the button that selects it in its target's interface container
    float relativesize = 0.0f;
    tvk::CString temporaryeffectid;  // the effect a hit applies, by name
    int temporaryEffectIndex = -1;   // not in the file: in the Effect table
    bool ishelperleg = false;        // the four aim points the item lies at
    bool ishelperhead = false;
    bool ishelperhand = false;
    bool ishelperbody = false;
    tvk::CString hiteffecttype;
    int kind = 0;  // not in the file

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A sniper target set: its items and the interface container that shows them.
struct SubSnipertarget {
    int id = -1;
    tvk::CString name;
    int index = -1;  // not in the file
    tvk::CString ifacecontainer;
    std::vector<SubItem> ListOfItem;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};
