# Skeletons (both file forms), animations (records and sampled exports) and
# skeleton masks, through text and binary load streams.
vyx_add_fuzzer(anim_fuzz SOURCES anim/AnimFuzz.cpp LIBS anim)
# The parameter file, skeleton type files and animation packs.
vyx_add_fuzzer(anim_types_fuzz SOURCES anim/AnimTypesFuzz.cpp LIBS anim)
