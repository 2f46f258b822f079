/*
 * Holds the three vehicles and passes ticks, frames, battle pauses, territory changes and load
 * corrections on to them through All(), so that they are handled in one fixed order. Their speeds
 * are also refreshed by a listener on the entity manager.
 */
#include "StratGameLib/vehicles/VehicleList.h"

#include <limits>

#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/streams/MDSRecord.h"

CVehicleList::CVehicleList()
{
    // The listener captures `this`. The scoped connection cuts it when the list is destroyed, and
    // the deleted copy operations keep a second list from sharing it. Without an entity manager at
    // this moment, nothing is connected.
    if (CEntityManager* entities = GEntityManager())
        activations = entities->ConnectIndexListener([this](unsigned) { UpdateSpeeds(); });
}

CVehicle* CVehicleList::Get(EVehicleType type)
{
    // The cast is sound because this overload runs only on a list that is not const.
    return const_cast<CVehicle*>(static_cast<const CVehicleList*>(this)->Get(type));
}

const CVehicle* CVehicleList::Get(EVehicleType type) const
{
    switch (type) {
    case vtSoldier: return &soldier;
    case vtTechnician: return &technician;
    case vtScientist: return &scientist;
    default: return nullptr;
    }
}

void CVehicleList::Tick()
{
    for (CVehicle* vehicle : All()) vehicle->Tick();
}

void CVehicleList::Update()
{
    for (CVehicle* vehicle : All()) vehicle->Update();
}

void CVehicleList::OnSuspend()
{
    for (CVehicle* vehicle : All()) vehicle->DeleteGlobeMark();
}

void CVehicleList::OnUnSuspend()
{
    for (CVehicle* vehicle : All()) {
        vehicle->UpdateGlobeMark();
        vehicle->UpdateSpeed();
    }
}

void CVehicleList::OnTerritoryChanged(int t)
{
    for (CVehicle* vehicle : All()) vehicle->OnTerritoryChanged(t);
}

void CVehicleList::UpdateSpeeds()
{
    for (CVehicle* vehicle : All()) vehicle->UpdateSpeed();
}

CVehicle* CVehicleList::GetNearestVisible(const CGeoPoint& point, float& distance, float maxDistance)
{
    CVehicle* nearest = nullptr;
    distance = std::numeric_limits<float>::max();
    for (CVehicle* vehicle : All()) {
        const float d = vehicle->GetController().currentPos.point.GetDistanceOnSphere(point);
        // Both comparisons are strict: at distances 4, 2 and 2 with a limit of 3, the second
        // vehicle wins if it is visible.
        if (vehicle->IsVisible() && d < maxDistance && d < distance) {
            distance = d;
            nearest = vehicle;
        }
    }
    return nearest;
}

int CVehicleList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CVehicleList", fieldName, objFlags,
                            jrx::MDSRecordField("soldier", soldier), jrx::MDSRecordField("technician", technician),
                            jrx::MDSRecordField("scientist", scientist));
}

void CVehicleList::AfterLoad()
{
    for (CVehicle* vehicle : All()) vehicle->CorrectLoaded();
}
