vyx_add_bench(app_frame_bench SOURCES app/FrameBench.cpp LIBS jrxcore)
