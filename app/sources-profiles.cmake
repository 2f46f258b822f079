# The player profiles, and the stand-in of the save manager they own until
# the save games exist.
target_sources(app PRIVATE
  profiles/ProfileInfo.cpp
  profiles/ProfileManager.cpp
  services/VyxLoadSave.cpp
)
target_link_libraries(app PUBLIC vyxlib)

vyx_add_test(app_profile_tests
  SOURCES
    tests/profiles/ProfileManagerTest.cpp
  LIBS app)
