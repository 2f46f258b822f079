# MESH blocks read and then picked, tangented and written back.
vyx_add_fuzzer(mesh_fuzz SOURCES models/MeshFuzzer.cpp LIBS jrxcore)
