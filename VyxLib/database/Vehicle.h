#pragma once
// The vehicle templates of "Game/Configs/Strategic/Entity/Vehicle.txt"
// (element record SubVehicle of the Vehicle table).
#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/database/DatabaseTable.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

struct SubVehicle {
    float boosterspeedmod = 0.0f;  // speed factor while the booster entity is active
    int entityboosterIndex = 0;    // the booster in the Entity table
    int id = 0;                    // the number in the keys of the texts
    tvk::CString name;
    float speed = 0.0f;  // travel speed on the strategic map
    tvk::CString g_modelid;
    tvk::CString g_iconid;
    tvk::CMLString nameText;         // "%03d::name" in section "Vehicle", not in the file
    tvk::CMLString descriptionText;  // "%03d::description" likewise

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the two texts from the id.
    void OnLoaded(int objectFlags);
};

// The strategic game's vehicle kinds.
enum EVehicleKind {
    vtSoldier = 0,
    vtTechnician = 1,
    vtScientist = 2,
};

class CVehicleTemplateList : public db::CDatabaseTable<SubVehicle, "Vehicle"> {
public:
    int GetCount() const { return static_cast<int>(list.size()); }
    // The template of an EVehicleKind: rows 0, 1 and 2 of the file hold the
    // soldiers', the scientists' and the technicians' vehicles. Null for
    // another kind and when the table lacks the kind's row.
    const SubVehicle* GetByVehicleKind(int vehicleKind) const;
};
