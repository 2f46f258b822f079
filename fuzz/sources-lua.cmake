# Unpersisting arbitrary bytes into a fresh Lua state.
vyx_add_fuzzer(lua_unpersist_fuzzer
  SOURCES lua/UnpersistFuzzer.cpp
  LIBS lua_utils)
