# Configuration tree, command line, option sets, timers, memory statistics,
# string utilities and the remote data client.
target_sources(jrxcore PRIVATE
  memory/MemoryStats.cpp
  timers/Timer.cpp
  timers/IndependentTimer.cpp
  timers/PrecisionTimer.cpp
)

vyx_add_test(jrxcore_timer_tests
  SOURCES tests/memory/MemoryStatsTest.cpp tests/timers/TimerTest.cpp tests/timers/IndependentTimerTest.cpp
  LIBS jrxcore)

target_sources(jrxcore PRIVATE
  config/CommandLine.cpp
  config/ConfigFile.cpp
  config/ConfigLanguage.cpp
  config/Options.cpp
  config/StorageMasks.cpp
)
vyx_add_test(jrxcore_config_tests
  SOURCES tests/config/ConfigFileTest.cpp tests/config/ConfigLanguageTest.cpp tests/config/OptionsTest.cpp
    tests/config/ConfigFileIOTest.cpp tests/config/CommandLineTest.cpp
  LIBS jrxcore)

target_sources(jrxcore PRIVATE
  net/RemoteAddress.cpp
  net/RemoteDataClient.cpp
)
vyx_add_test(jrxcore_remote_tests
  SOURCES tests/net/RemoteDataClientTest.cpp
  LIBS jrxcore)

target_sources(jrxcore PRIVATE
  strings/StringUtils.cpp
)
vyx_add_test(jrxcore_string_tests
  SOURCES tests/strings/StringUtilsTest.cpp
  LIBS jrxcore)
