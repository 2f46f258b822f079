# The localisation pack (texts per language, package and identifier, read
# from the pack archive or the remote localisation database).
target_sources(jrxcore PRIVATE
  localization/LocalizationPack.cpp
  localization/LocalizationReaders.cpp
  localization/RemoteLocalization.cpp
)

vyx_add_test(jrxcore_localization_tests
  SOURCES tests/localization/LocalizationPackTest.cpp tests/localization/RemoteLocalizationTest.cpp
  LIBS jrxcore)
