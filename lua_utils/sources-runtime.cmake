# The script runtime: calls and inclusion, coroutines, the sleep, event and
# timed managers, the "lut" bindings, the assertion dialog, persistence and
# the archives of the managers.
find_package(Boost REQUIRED COMPONENTS serialization)

target_sources(lua_utils PRIVATE
  src/assertion.cpp
  src/bindings.cpp
  src/call.cpp
  src/coroutine.cpp
  src/disk_reader.cpp
  src/event_manager.cpp
  src/include.cpp
  src/libraries.cpp
  src/lua_utils.cpp
  src/memory_limit.cpp
  src/persistence.cpp
  src/persistence_reader.cpp
  src/persistence_writer.cpp
  src/run_limit.cpp
  src/s11n.cpp
  src/sleep_manager.cpp
  src/timed_manager.cpp
  src/timer.cpp
)
target_link_libraries(lua_utils PUBLIC platform Boost::serialization)
# Persistence reads Lua's own headers, whose macros (`cast` ...) would reach
# the files compiled after it in a unity batch.
set_source_files_properties(src/persistence.cpp src/persistence_reader.cpp src/persistence_writer.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The persistence tests read Lua's own headers, whose macros (`cast` ...)
# would reach the files compiled after them in a unity batch.
set_source_files_properties(tests/runtime/PersistenceTest.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
vyx_add_test(lua_utils_runtime_tests
  SOURCES
    tests/runtime/RuntimeFixture.cpp
    tests/runtime/CallTest.cpp
    tests/runtime/CoroutineTest.cpp
    tests/runtime/ManagerTest.cpp
    tests/runtime/AssertionTest.cpp
    tests/runtime/PersistenceTest.cpp
    tests/runtime/ArchiveTest.cpp
    tests/runtime/LimitsTest.cpp
  LIBS lua_utils lua51_internal
  DEFINITIONS VYX_SCRIPT_VALUE_SEEDS="${CMAKE_SOURCE_DIR}/fuzz/seeds/stratgame_script_values_fuzzer")
# The hostile scripts of the script-values fuzz target are fixtures here too.
vyx_add_test(lua_utils_assertions_off_tests
  SOURCES tests/runtime/RuntimeFixture.cpp tests/runtime/AssertionsOffTest.cpp
  LIBS lua_utils)
