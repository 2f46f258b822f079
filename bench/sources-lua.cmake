# The script runtime: calls through lua_utils against raw protected calls, and
# persisting and unpersisting tables and suspended coroutines.
vyx_add_bench(lua_call_bench SOURCES lua/CallBench.cpp LIBS lua_utils)
vyx_add_bench(lua_persist_bench SOURCES lua/PersistBench.cpp LIBS lua_utils)
