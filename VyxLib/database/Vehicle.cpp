/*
 * Reads and writes a vehicle template, fills its texts from the id, and finds the template for a
 * vehicle kind by its fixed row.
 */
#include "VyxLib/database/Vehicle.h"

#include "VyxLib/database/RecordText.h"

int SubVehicle::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    using jrx::MDSField;
    return db::DBRecord(this, flags, archive, "SubVehicle", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("speed", speed), MDSField("g_iconid", g_iconid),
                        MDSField("g_modelid", g_modelid), MDSField("boosterspeedmod", boosterspeedmod),
                        MDSField("entityboosterIndex", entityboosterIndex));
}

void SubVehicle::OnLoaded(int)
{
    db::FillRecordText(nameText, "%03d::name", id, "Vehicle");
    db::FillRecordText(descriptionText, "%03d::description", id, "Vehicle");
}

const SubVehicle* CVehicleTemplateList::GetByVehicleKind(int vehicleKind) const
{
    // Kinds and rows are ordered differently: vtTechnician is 1, but its vehicle is in row 2.
    static constexpr int kRowOfKind[] = {0, 2, 1};  // indexed by EVehicleKind
    // Must come before the array access; a new kind needs both a wider range here and an entry
    // above.
    if (vehicleKind < vtSoldier || vehicleKind > vtScientist) return nullptr;
    return GetItem(kRowOfKind[vehicleKind]);
}
