# The start, stop and restart of the strategic scripts and the calls into them.
target_sources(stratgame PRIVATE
  script/StratScripts.cpp
)

vyx_add_test(stratgame_script_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/script/StratScriptsTest.cpp
  LIBS stratgame)
