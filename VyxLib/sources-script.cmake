# The script manager of the game layers: a Lua state of their own carried
# through save games, and the strategic game's script reader.
target_sources(vyxlib PRIVATE
  script/ScriptManager.cpp
  script/StratScriptReader.cpp
)
target_link_libraries(vyxlib PUBLIC lua_utils)

vyx_add_test(vyxlib_script_tests
  SOURCES tests/script/ScriptManagerTest.cpp
  LIBS vyxlib)
