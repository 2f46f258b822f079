# The OCTREE block of scene files, post-loaded against a small scene and
# queried.
vyx_add_fuzzer(octree_fuzz SOURCES collision/OctreeFuzz.cpp LIBS anim)
