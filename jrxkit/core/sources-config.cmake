# Configuration tree and language, command line, option sets and storage
# masks.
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
