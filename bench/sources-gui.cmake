vyx_add_bench(gui_routing_bench
  SOURCES gui/RoutingBench.cpp
  LIBS jrxgui)
vyx_add_bench(gui_wnd_manager_bench
  SOURCES gui/WndManagerBench.cpp
  LIBS jrxgui)
