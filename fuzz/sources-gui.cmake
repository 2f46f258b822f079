# The GUI window manager's cursor list file.
vyx_add_fuzzer(gui_cursor_list_fuzzer SOURCES gui/CursorListFuzzer.cpp LIBS jrxgui)
# Static and animated cursor files.
vyx_add_fuzzer(gui_cursor_file_fuzzer SOURCES gui/CursorFileFuzzer.cpp LIBS jrxgui)
# Rich text: arbitrary UTF-16 mark-up through parse, layout, meshes and writing.
vyx_add_fuzzer(richtext_fuzz SOURCES gui/RichTextFuzzer.cpp LIBS jrxgui)
# Window files: arbitrary bytes read as a window, written back, read again;
# the window program's gallery window makes tool windows from "TOOL_WND".
vyx_add_fuzzer(gui_window_file_fuzzer
  SOURCES gui/WindowFileFuzzer.cpp ${PROJECT_SOURCE_DIR}/tools/window/ControlGallery.cpp
  LIBS jrxgui)
# The game windows whose files mods replace: the message dialog, tooltip,
# tutorial window, developers' menu, a strategic window and the battle
# window, each built from the bytes.
vyx_add_fuzzer(game_window_file_fuzzer SOURCES gui/GameWindowFileFuzzer.cpp LIBS tactgame)
