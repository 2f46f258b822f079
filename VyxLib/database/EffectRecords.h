#pragma once
// The effects of the game database: the effect table ("Items/Configs/Effect.txt",
// list record "Effect") with the sub-records of an effect, and the records of
// the effect-type and effect-group tables ("EffectType.txt", "EffectGroup.txt").
//
// Members list in declaration order with the value a fresh record holds (a
// field missing from a file keeps it; values the files always give start
// at 0); members marked "not in the file" are never read or written.
// SubEffect reads strictly (its nine fields once each, in file order: a
// displaced one fails the effect with 1 and its table with -6); the others
// read order-tolerantly. An effect's sub-records are shared by its copies and
// released, once, with the last of them (CEffectList::Clear for the table).
#include <memory>
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/NestedRecords.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// A kind of effect; the name decides its kind.
struct SubEffecttype {
    int index = -1;  // not in the file: position in its table
    int id = -1;
    tvk::CString name;
    bool canbetemp = false;
    bool canbeperm = false;
    tvk::CString g_ifaceiconid;
    bool istactical = false;
    tvk::CString ng_effectid;
    int kind = 0;             // not in the file: the effect-type kind of the name (object flags 1 only)
    tvk::CMLString nameText;  // not in the file: left empty

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A group effects are shown in; the group "None" is no real group.
struct SubEffectgroup {
    int id = -1;     // the number in the key of its name
    int index = -1;  // not in the file: position in its table
    tvk::CString name;
    tvk::CString g_iconid;
    tvk::CMLString nameText;  // not in the file: "%03d::name" in section "EffectGroup"
    bool isRealGroup = true;  // not in the file: false for the group named exactly "None"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// The table entries one elementary effect refers to. The string ids are
// linked after loading (each index -1 until then, and when no record bears
// the name); the Index fields are positions as written.
struct Atomiceffect {
    tvk::CString raceid;
    int raceIndex = -1;
    tvk::CString visiblitytypeid;
    int visibilityTypeIndex = -1;
    tvk::CString attributeid;
    int attributeIndex = -1;
    tvk::CString atomicskillid;
    int atomicSkillIndex = -1;
    tvk::CString technologyoriginid;
    int technologyOriginIndex = -1;
    tvk::CString stationtypeid;
    int stationTypeIndex = -1;
    tvk::CString g_graphicid;
    int countereffectsIndex = -1;
    int movementtypeIndex = -1;
    int dmgtypeIndex = -1;
    int weaponmodeIndex = -1;
    int equiphandlinggroupIndex = -1;
    int weaponoriginIndex = -1;
    int equipmenttypeIndex = -1;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The reach of a permanent effect.
struct Aura {
    float radius = 0.0f;
    tvk::CString atomicskillmodid;
    int atomicSkillIndex = -1;  // not in the file: linked after loading
    bool isbearereffected = false;
    bool arefriendseffected = false;
    bool areenemieseffected = false;
    bool areartificalseffected = false;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The permanent part of an effect.
struct Permanenteffect {
    std::shared_ptr<Aura> aura;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// One effect.
struct SubEffect {
    int id = -1;
    int index = -1;  // not in the file: position in the table
    tvk::CString name;
    float strength = 0.0f;
    int effecttypeIndex = -1;            // in the EffectType table
    int effectgroupIndex = 0;            // in the EffectGroup table
    std::vector<int> ListOfChildEffect;  // in this table
    std::shared_ptr<Temporaryeffect> temporary;
    std::shared_ptr<Permanenteffect> permanent;
    std::shared_ptr<Atomiceffect> atomic;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The effect table. Its list step numbers the effects and notes the
// positions of the effects named "DamagedSuit" and "None"; the two stay as
// the last successful load left them and go with the table.
class CEffectList : public db::CDatabaseTable<SubEffect, "Effect", CEffectList> {
public:
    void OnLoaded(int objectFlags);
    // Empties the table, releasing its storage; each sub-record goes with
    // the last effect (or copy of one) that holds it.
    void Clear();

    int damagedSuitIndex = -1;  // the effect named "DamagedSuit", -1 when none
    int noneIndex = -1;         // the effect named "None", -1 when none
};
