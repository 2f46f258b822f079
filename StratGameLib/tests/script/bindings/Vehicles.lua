-- Vehicles, their controllers and tracks.

local function track(...)
  local list = Strat.TPathPointList()
  for _, longitude in ipairs({...}) do
    local pathPoint = Strat.SPathPoint()
    pathPoint.point = point(longitude, 5)
    list:PushBack(pathPoint)
  end
  return list
end

function TestVehicles()
  local vehicles = Strat.GVehicleList()
  check(vehicles.soldier:GetType() == 0 and vehicles.technician:GetType() == 1 and vehicles.scientist:GetType() == 2,
        "the list's vehicles")
  check(Strat.CVehicle.mtCar == 0 and Strat.CVehicle.mtAirplane == 1, "the movement types")
  check(Strat.CVehicleSoldier():GetType() == 0 and Strat.CVehicleTechnician():GetType() == 1 and
        Strat.CVehicleScientist():GetType() == 2 and Strat.CVehicle(2):GetType() == 2, "the kinds")
  vehicles.technician:SetVisibility(true)
  vehicles.technician:SetVisibility(false)
  check(Strat.CVehicleList().soldier:GetType() == 0, "a script's vehicle list")
end

function TestTrack()
  local points = track(10, 20, 30)
  check(points:Size() == 3, "Size counts the points")
  local controller = Strat.CVehicleController()
  controller:SetTrack(points)
  check(controller:GetCurrentPos().point:GetLongitude() == 10, "the track starts at the first point")
  check(controller:GetDesiredPos().point:GetLongitude() == 20, "and heads for the second")
  controller:Start(0, false)
  controller:Drift(1000)
  check(not controller:IsStopped(), "on the way")
  controller:Drift(100000000)
  check(controller:IsStopped() and controller:IsJustStopped(), "stopped at the end")
  check(controller:GetCurrentPos().point:GetLongitude() == 30, "the end is the last point")
  controller:ClearJustStoppedFlag()
  check(not controller:IsJustStopped(), "ClearJustStoppedFlag")
  controller:Stop()
  check(controller:IsStopped() and controller:IsJustStopped(), "Stop")
  check(controller.GetMatrices == nil, "matrices are not bound")
end

function TestControllerKeepsVehicle()
  local controller = Strat.CVehicle(1):GetController()
  collectgarbage()
  controller:SetTrack(track(1, 2))
  check(controller:GetDesiredPos().point:GetLongitude() == 2, "the controller outlives the script's vehicle")
end

-- Assigning copies the vehicle's data; the list keeps its own vehicle.
function AssignScientist()
  local made = Strat.CVehicleScientist()
  made:GetController():SetTrack(track(40, 50))
  local vehicles = Strat.GVehicleList()
  vehicles.scientist = made
  made = nil
  collectgarbage()
  check(vehicles.scientist:GetController():GetCurrentPos().point:GetLongitude() == 40, "the copied track")
end
