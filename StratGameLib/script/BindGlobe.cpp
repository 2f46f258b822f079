#include <luabind/luabind.hpp>

#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/globe/GeosphereController.h"
#include "StratGameLib/script/StratBindings.h"

namespace {

// Scripts pass the time the motion starts at as a Lua number.
void RotateToPoint(CGeosphereController& controller, const CGeoPoint& point, long time)
{
    controller.Rotate(point, static_cast<uint32_t>(time));
}

void RotateTo(CGeosphereController& controller, float longitude, float lattitude, long time)
{
    controller.Rotate(longitude, lattitude, static_cast<uint32_t>(time));
}

}  // namespace

void BindGlobeClasses(lua_State* state)
{
    using luabind::class_;
    using luabind::constructor;
    // The point's conversions to engine vectors are left out: scripts can
    // neither make nor read those types.
    luabind::module(state, "Strat")[(
        class_<CGeosphereController>("CGeosphereController")
            .def(constructor<>())
            .def("Rotate", &RotateTo)
            .def("Rotate", &RotateToPoint)
            .def("ForceRotate",
                 static_cast<void (CGeosphereController::*)(float, float)>(&CGeosphereController::ForceRotate))
            .def("ForceRotate",
                 static_cast<void (CGeosphereController::*)(const CGeoPoint&)>(&CGeosphereController::ForceRotate)),
        class_<CGeoPoint>("CGeoPoint")
            .def(constructor<>())
            .def("Set", &CGeoPoint::Set)
            .def("SetLongitude", &CGeoPoint::SetLongitude)
            .def("SetLattitude", &CGeoPoint::SetLattitude)
            .def("GetLongitude", &CGeoPoint::GetLongitude)
            .def("GetLattitude", &CGeoPoint::GetLattitude)
            .def("GetDistanceOnSphere", &CGeoPoint::GetDistanceOnSphere)
            .def("IsSamePoint", static_cast<bool (CGeoPoint::*)(float, float, float) const>(&CGeoPoint::IsSamePoint))
            .def("IsSamePoint",
                 static_cast<bool (CGeoPoint::*)(const CGeoPoint&, float) const>(&CGeoPoint::IsSamePoint)))];
}
