#pragma once
// The vehicle templates of "Game/Configs/Strategic/Entity/Vehicle.txt"
// (element record SubVehicle of the Vehicle table).
#include "VyxLib/database/DatabaseRecord.h"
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
