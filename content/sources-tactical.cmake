# The battles (their maps are generated): the mission scripts and what they
# share, with the script that runs when a mission names none, and the battle cameras' start view.
list(APPEND VYX_CONTENT_FILES
  Game/Configs/Cameras/TestCamera.txt
  Game/Scripts/Tactical/AqueductDefence.lua
  Game/Scripts/Tactical/Attack.lua
  Game/Scripts/Tactical/BaseDefence.lua
  Game/Scripts/Tactical/Capture.lua
  Game/Scripts/Tactical/ChitanCave.lua
  Game/Scripts/Tactical/ChitanDeep.lua
  Game/Scripts/Tactical/Cleanup.lua
  Game/Scripts/Tactical/error.lua
  Game/Scripts/Tactical/Excavation.lua
  Game/Scripts/Tactical/FeralsLair.lua
  Game/Scripts/Tactical/GateExcavation.lua
  Game/Scripts/Tactical/GateFinal.lua
  Game/Scripts/Tactical/MissionCommon.lua
  Game/Scripts/Tactical/Rescue.lua
  Game/Scripts/Tactical/test2.lua
  Game/Scripts/Tactical/Tutorial.lua
  Interface/Configs/Tactical/TactGameWnd_opt.txt
  Interface/Configs/Tactical/TactEquipmentWnd_opt.txt
)
