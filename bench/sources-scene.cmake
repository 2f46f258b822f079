# Culling and render queues of 10,000 leaves against a naive test-and-sort.
vyx_add_bench(scene_bench SOURCES scene/CullBench.cpp LIBS jrxcore)
# BSP trees: rays, merging and surface collection against brute-force forms.
vyx_add_bench(bsp_bench SOURCES scene/BSPBench.cpp LIBS jrxcore)
# Drawing 2,000 leaves over 20 materials through the optimized meshes against
# a naive per-leaf draw, counting GL calls through wrapped entry points.
vyx_add_bench(scene_draw_bench SOURCES scene/DrawBench.cpp scene/GLCallCounter.cpp LIBS jrxcore)
target_link_libraries(scene_draw_bench PRIVATE ${CMAKE_DL_LIBS})
# 500 spheres on a BSP floor against ODE's own plane; the scene's segment
# test over 50 collision nodes against brute-force segment-triangle tests.
vyx_add_bench(rigid_body_bench SOURCES scene/RigidBodyBench.cpp LIBS jrxcore)
vyx_add_bench(segment_test_bench SOURCES scene/SegmentTestBench.cpp LIBS jrxcore)
# Choosing six omni lights of 1,000 dynamic lights against sorting them all,
# and the re-applications of a steady set.
vyx_add_bench(dynamic_light_bench SOURCES scene/DynamicLightBench.cpp LIBS jrxcore)
# Loading a SCENE of 5,000 nodes and a 200,000-vertex optimized mesh against
# tokenising its bytes; the stream-id table of 100,000 nodes against
# std::sort of 100,000 ints.
vyx_add_bench(scene_file_bench SOURCES scene/SceneFileBench.cpp LIBS jrxcore)
