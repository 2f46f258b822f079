# The equipment windows' views: the craft's camera, each sub-race's camera
# and lights, and the window file of the equipment window the tests drive.
list(APPEND VYX_CONTENT_FILES
  Game/Configs/Cameras/Equipment/camera_vyx.TXT
  Game/Configs/Cameras/Equipment/camera_man.TXT
  Game/Configs/Cameras/Equipment/camera_woman.TXT
  Game/Configs/Cameras/Equipment/camera_robotwalking.TXT
  Game/Configs/Cameras/Equipment/EquipmentUnitCamera.TXT
  Game/Configs/Lights/Equipment/light_man.TXT
  Game/Configs/Lights/Equipment/light_woman.TXT
  Game/Configs/Lights/Equipment/light_robotwalking.TXT
  Interface/Configs/Equipment/EquipmentTestWnd.txt
)
