-- Globe points and the globe controller.

function TestPoints()
  local p = Strat.CGeoPoint()
  check(p:GetLongitude() == 0 and p:GetLattitude() == 0, "a new point is (0, 0)")
  p:Set(10, 20)
  check(p:GetLongitude() == 10 and p:GetLattitude() == 20, "Set")
  p:SetLongitude(-30)
  p:SetLattitude(45)
  check(p:GetLongitude() == -30 and p:GetLattitude() == 45, "SetLongitude, SetLattitude")
  check(p:IsSamePoint(point(-30, 45), 0.001), "IsSamePoint with a point")
  check(p:IsSamePoint(-30.5, 45, 1) and not p:IsSamePoint(-32, 45, 1), "IsSamePoint with numbers")
  check(math.abs(point(0, 0):GetDistanceOnSphere(point(0, 90)) - 90) < 0.01, "a quarter of the globe")
  check(math.abs(point(10, 0):GetDistanceOnSphere(point(40, 0)) - 30) < 0.01, "along the equator")
  -- The conversions to engine vectors take types that scripts cannot make.
  check(p.GetAsSVec3 == nil and p.SetFromSVecSf3 == nil, "engine vectors are not bound")
end

function TestController()
  local made = Strat.CGeosphereController()
  made:Rotate(point(12, -7), 800)
  made:Rotate(33, 44, 800)
  refuses("a point without a time", function() made:Rotate(point(1, 2)) end, "No matching overload")
  made:ForceRotate(point(5, 6))
  -- The game's own controller: the test compares where it was turned.
  local controller = Strat.GGeoController()
  controller:Rotate(33, 44, 800)
  controller:Rotate(point(12, -7), 800)
  controller:ForceRotate(7, 8)
end
