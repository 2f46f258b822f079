# The game database: its holder object, the table files and the records
# specified with them.
target_sources(vyxlib PRIVATE
  database/SharedData.cpp
  database/Subrace.cpp
  database/WeaponAmmo.cpp
)

vyx_add_test(vyxlib_database_tests
  SOURCES
    tests/database/SharedDataTest.cpp
    tests/database/TableFileTest.cpp
    tests/database/WeaponAmmoTest.cpp
    tests/database/SubraceTest.cpp
  LIBS vyxlib)
