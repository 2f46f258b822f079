# The window program that `make run` starts until the game exists.
add_executable(vyx_window window/WindowMain.cpp window/RichTextPanel.cpp)
target_link_libraries(vyx_window PRIVATE jrxcore app)
vyx_warnings(vyx_window)

vyx_add_test(window_program_tests
  SOURCES tests/window/WindowProgramTest.cpp
  LIBS tvk)
target_compile_definitions(window_program_tests PRIVATE WINDOW_PROGRAM="$<TARGET_FILE:vyx_window>")
add_dependencies(window_program_tests vyx_window)
