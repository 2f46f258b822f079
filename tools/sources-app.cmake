# The window program that `make run` starts until the game exists.
add_executable(vyx_window window/WindowMain.cpp)
target_link_libraries(vyx_window PRIVATE jrxcore app)
vyx_warnings(vyx_window)
