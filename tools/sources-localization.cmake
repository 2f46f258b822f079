# utf16text: converts the UTF-8 sources of the localisation texts to the
# UTF-16 the localisation pack reads (used by content/sources-localization.cmake).
add_executable(utf16text localization/Utf16Text.cpp)
target_link_libraries(utf16text PRIVATE tvk)
vyx_warnings(utf16text)

vyx_add_test(localization_content_tests
  SOURCES tests/localization/LocalizationContentTest.cpp
  LIBS jrxcore
  DEFINITIONS UTF16TEXT_TOOL="$<TARGET_FILE:utf16text>"
    VYX_LOCALIZATION_PACK="${CMAKE_BINARY_DIR}/Localization/LocalizationPack.vfs"
  DEPENDS utf16text localization_pack)
