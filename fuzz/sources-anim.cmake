# Skeletons (both file forms), animations (records and sampled exports) and
# skeleton masks, through text and binary load streams.
vyx_add_fuzzer(anim_fuzz SOURCES anim/AnimFuzz.cpp LIBS anim)
