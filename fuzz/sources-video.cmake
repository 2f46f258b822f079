# The video textures: arbitrary bytes played as the Ogg Theora file of a video.
vyx_add_fuzzer(video_fuzz SOURCES video/VideoFuzzer.cpp LIBS jrxcore)
