# The battle's cameras: the rules they share, the tactical camera base, the
# automatic, first-person and free cameras, and the camera manager.
target_sources(tactgame PRIVATE
  camera/AutoCamera.cpp
  camera/AutoCameraSearch.cpp
  camera/CameraMng.cpp
  camera/CameraRules.cpp
  camera/FirstPersonCamera.cpp
  camera/FreeCamera.cpp
  camera/GroundProbe.cpp
  camera/TactCameraBase.cpp
)

vyx_add_test(tactgame_camera_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/map/CollisionWorld.cpp
    tests/camera/CameraFixture.cpp
    tests/camera/CameraRulesTest.cpp
    tests/camera/AutoCameraTest.cpp
    tests/camera/CameraMngTest.cpp
    tests/camera/FirstPersonFreeCameraTest.cpp
    tests/camera/CameraRandomTest.cpp
  LIBS tactgame)
