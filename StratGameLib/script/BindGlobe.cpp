#include <luabind/luabind.hpp>

#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/script/StratBindings.h"
#include "StratGameLib/services/Geosphere.h"

namespace {

// The controller turns the camera at once; the duration is the motion's.
void RotateTo(CGeosphereController& controller, const CGeoPoint& point, long) { controller.Rotate(point); }

void RotateToLongitude(CGeosphereController& controller, float longitude, float lattitude, long duration)
{
    RotateTo(controller, CGeoPoint(longitude, lattitude), duration);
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
            .def("Rotate", &RotateToLongitude)
            .def("Rotate", &RotateTo),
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
