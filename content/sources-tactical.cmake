# The battles: the training map and the mission scripts, with the script
# that runs when a mission names none.
list(APPEND VYX_CONTENT_FILES
  Game/Maps/humans_excavation_01.cfg
  Game/Scripts/Tactical/error.lua
  Game/Scripts/Tactical/Tutorial.lua
  Interface/Configs/Tactical/TactGameWnd_opt.txt
)
