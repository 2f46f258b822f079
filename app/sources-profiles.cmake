# The player profiles; each owns the save manager of its saves (save/).
target_sources(app PRIVATE
  profiles/ProfileInfo.cpp
  profiles/ProfileManager.cpp
)
target_link_libraries(app PUBLIC vyxlib)

vyx_add_test(app_profile_tests
  SOURCES
    tests/profiles/ProfileManagerTest.cpp
  LIBS app)
