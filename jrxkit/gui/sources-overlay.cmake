# The diagnostics overlay drawn over every frame.
target_sources(jrxgui PRIVATE
  overlay/GUIDiagOverlay.cpp
)
# The build marker of the title line: the start of the commit id the build
# was configured from.
execute_process(COMMAND git rev-parse --short=6 HEAD
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE vyx_commit OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE vyx_commit_result ERROR_QUIET)
if(NOT vyx_commit_result EQUAL 0 OR vyx_commit STREQUAL "")
  set(vyx_commit "000000")
endif()
string(SUBSTRING "${vyx_commit}000000" 0 6 vyx_commit)
set_source_files_properties(overlay/GUIDiagOverlay.cpp PROPERTIES
  COMPILE_DEFINITIONS "VYX_BUILD_MARKER=\"${vyx_commit}\"")

vyx_add_test(jrxgui_overlay_gl_tests
  SOURCES tests/overlay/GUIDiagOverlayTest.cpp
  LIBS jrxgui
  LABELS gl)
