vyx_add_bench(gui_routing_bench
  SOURCES gui/RoutingBench.cpp
  LIBS jrxgui)
vyx_add_bench(gui_wnd_manager_bench
  SOURCES gui/WndManagerBench.cpp
  LIBS jrxgui)

# Rich text: parse, layout and meshes of a long mark-up text against plain
# text measuring.
vyx_add_bench(richtext_bench SOURCES gui/RichTextBench.cpp LIBS jrxgui)

# Incremental collection of a 300-control window (hover, move, caption edit)
# against a full collection.
vyx_add_bench(gui_collect_bench SOURCES gui/CollectBench.cpp LIBS jrxgui)

# Window files: loading against tokenizing; the localisation pass against
# bare pack lookups.
vyx_add_bench(gui_window_file_bench SOURCES gui/WindowFileBench.cpp LIBS jrxgui)

# The looks of 1,000 buttons and check boxes, each on its own canvas, against
# the same primitives on one canvas.
vyx_add_bench(gui_control_look_bench SOURCES gui/ControlLookBench.cpp LIBS jrxgui)

# Typing 2,000 characters into a scrollable edit against measuring its
# visible part once per key.
vyx_add_bench(gui_edit_typing_bench SOURCES gui/EditTypingBench.cpp LIBS jrxgui)
# Filling a list box with 5,000 and 10,000 rows inside one update bracket
# against cloning the row template as often.
vyx_add_bench(gui_list_fill_bench SOURCES gui/ListFillBench.cpp LIBS jrxgui)
# Adding and expanding 10,000 log nodes in a text tree view against filling
# a list box with the same rows.
vyx_add_bench(gui_tree_fill_bench SOURCES gui/TreeFillBench.cpp LIBS jrxgui)

# A 300-control game window built as the game windows build themselves (file,
# a lookup per control, registration) against loading it into a plain window.
vyx_add_bench(game_window_build_bench SOURCES gui/GameWindowBench.cpp LIBS vyxlib)

# Refilling a 200-row list through the strategic windows' list helpers
# (rows reused) against clearing it and adding the rows again.
vyx_add_bench(list_refill_bench SOURCES gui/ListRefillBench.cpp LIBS vyxlib)
