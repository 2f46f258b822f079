/*
 * Exposes the vehicle list, its vehicles, their controllers and the path points that make up a
 * track. A script reaches a vehicle through a property of the list, takes its controller, gives
 * that a track built point by point, and then starts it. The vehicles and controllers obtained
 * this way are parts of their owner and not copies, so the bindings tie the owner's lifetime to
 * them.
 */
#include <luabind/dependency_policy.hpp>
#include <luabind/luabind.hpp>

#include "StratGameLib/script/StratBindings.h"
#include "StratGameLib/vehicles/VehicleList.h"

namespace {

using NVehiclePath::SPathPoint;

unsigned PointCount(const TPathPointList& track) { return static_cast<unsigned>(track.size()); }
// The point arrives as const, so the script keeps its own object unchanged and can append it
// again.
void AppendPoint(TPathPointList& track, const SPathPoint& point) { track.push_back(point); }

// Start and Drift take the time from Lua as a long and pass it on as an int, so `now` has to fit
// an int.
void Start(CVehicleController& controller, long now, bool ignored) { controller.Start(static_cast<int>(now), ignored); }
void Drift(CVehicleController& controller, long now) { controller.Drift(static_cast<int>(now)); }

// The list's vehicles as read-write members: reading gives the list's own
// vehicle, writing copies the vehicle's data into it.
template <typename Kind, Kind CVehicleList::*member>
Kind& GetVehicle(CVehicleList& list)
{
    // The reference points into the list, so changes made through it act on the list's vehicle.
    return list.*member;
}

template <typename Kind, Kind CVehicleList::*member>
void SetVehicle(CVehicleList& list, const Kind& vehicle)
{
    // Assignment keeps the member at its address: a vehicle the script read from the list earlier
    // stays valid and shows the new data. The vehicle that was passed in remains a separate
    // object.
    list.*member = vehicle;
}

// Naming CVehicle as the base gives each kind GetController, SetVisibility and GetType without
// binding them again. luabind needs the base registered first, so these entries come after
// CVehicle in the module.
template <typename Kind>
luabind::class_<Kind, luabind::bases<CVehicle>> VehicleKind(const char* name)
{
    return luabind::class_<Kind, luabind::bases<CVehicle>>(name).def(luabind::constructor<>());
}

}  // namespace

// dependency(result, _1) keeps the first argument alive as long as the result is. Without it, a
// script that makes a CVehicleList, keeps only its soldier and drops the list would hold a
// reference into a collected object; the same goes for a controller and its vehicle.
void BindVehicleClasses(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::dependency;
    using luabind::result;
    using luabind::value;
    // GetMatrices is left out: scripts can neither make nor read matrices.
    luabind::module(
        state,
        "Strat")[(class_<CVehicle>("CVehicle")
                      .def(constructor<EVehicleType>())
                      .def("GetController", static_cast<CVehicleController& (CVehicle::*)()>(&CVehicle::GetController),
                           dependency(result, _1))
                      .def("GetController",
                           static_cast<const CVehicleController& (CVehicle::*)() const>(&CVehicle::GetController),
                           dependency(result, _1))
                      .def("SetVisibility", &CVehicle::SetVisibility)
                      .def("GetType", &CVehicle::GetType)
                      .enum_("EMoveType")[(value("mtCar", CVehicle::mtCar), value("mtAirplane", CVehicle::mtAirplane))],
                  class_<CVehicleController>("CVehicleController")
                      .def(constructor<>())
                      .def("GetCurrentPos", &CVehicleController::GetCurrentPos)
                      .def("GetDesiredPos", &CVehicleController::GetDesiredPos)
                      .def("SetTrack", &CVehicleController::SetTrack)
                      .def("Start", &Start)
                      .def("Drift", &Drift)
                      .def("Stop", &CVehicleController::Stop)
                      .def("ClearJustStoppedFlag", &CVehicleController::ClearJustStoppedFlag)
                      .def("IsStopped", &CVehicleController::IsStopped)
                      .def("IsJustStopped", &CVehicleController::IsJustStopped),
                  class_<CVehicleList>("CVehicleList")
                      .def(constructor<>())
                      .property("soldier", &GetVehicle<CVehicleSoldier, &CVehicleList::soldier>,
                                &SetVehicle<CVehicleSoldier, &CVehicleList::soldier>, dependency(result, _1))
                      .property("scientist", &GetVehicle<CVehicleScientist, &CVehicleList::scientist>,
                                &SetVehicle<CVehicleScientist, &CVehicleList::scientist>, dependency(result, _1))
                      .property("technician", &GetVehicle<CVehicleTechnician, &CVehicleList::technician>,
                                &SetVehicle<CVehicleTechnician, &CVehicleList::technician>, dependency(result, _1)),
                  class_<TPathPointList>("TPathPointList")
                      .def(constructor<>())
                      .def("Size", &PointCount)
                      .def("PushBack", &AppendPoint),
                  class_<SPathPoint>("SPathPoint").def(constructor<>()).def_readwrite("point", &SPathPoint::point),
                  VehicleKind<CVehicleSoldier>("CVehicleSoldier"), VehicleKind<CVehicleScientist>("CVehicleScientist"),
                  VehicleKind<CVehicleTechnician>("CVehicleTechnician"))];
}
