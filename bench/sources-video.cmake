# Video textures: one 640x480 Theora frame decoded, converted and uploaded.
vyx_add_bench(video_bench
  SOURCES video/VideoFrameBench.cpp
  LIBS jrxcore jrxvideoenc)
