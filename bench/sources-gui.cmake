vyx_add_bench(gui_routing_bench
  SOURCES gui/RoutingBench.cpp
  LIBS jrxgui)
