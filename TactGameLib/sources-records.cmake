# The tests of the battle's save records (the serializers sit beside their
# classes).
vyx_add_test(tactgame_records_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/map/CollisionWorld.cpp
    tests/camera/CameraFixture.cpp
    tests/records/RecordText.cpp
    tests/records/ActionParamRecordTest.cpp
    tests/records/CameraRecordTest.cpp
    tests/records/FieldRecordTest.cpp
    tests/records/ProjectileRecordTest.cpp
    tests/records/SideRecordTest.cpp
    tests/records/SelectionRecordTest.cpp
    tests/records/RoundTripTest.cpp
  LIBS tactgame)
