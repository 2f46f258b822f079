# The GUI window manager's cursor list file.
vyx_add_fuzzer(gui_cursor_list_fuzzer SOURCES gui/CursorListFuzzer.cpp LIBS jrxgui)
