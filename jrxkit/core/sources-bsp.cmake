# BSP collision trees: the tree and node records with their keyword format,
# and the point, segment and ray queries. The queries compare values rounded
# to float against exact tolerances, so fused multiply-adds stay off.
set(VYX_BSP_SOURCES
  scene/bsp/BSPContacts.cpp
  scene/bsp/BSPDebugDraw.cpp
  scene/bsp/BSPMerge.cpp
  scene/bsp/BSPNode.cpp
  scene/bsp/BSPPolyhedra.cpp
  scene/bsp/BSPQueries.cpp
  scene/bsp/BSPSplitter.cpp
  scene/bsp/BSPSurfaces.cpp
  scene/bsp/BSPTree.cpp
)
target_sources(jrxcore PRIVATE ${VYX_BSP_SOURCES})
set_source_files_properties(${VYX_BSP_SOURCES} PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")

vyx_add_test(bsp_tests
  SOURCES
    tests/scene/bsp/BSPContactTest.cpp
    tests/scene/bsp/BSPFormatTest.cpp
    tests/scene/bsp/BSPMergeTest.cpp
    tests/scene/bsp/BSPPolyhedraTest.cpp
    tests/scene/bsp/BSPQueryTest.cpp
    tests/scene/bsp/BSPSurfaceTest.cpp
  LIBS jrxcore)
vyx_add_test(bsp_gl_tests
  SOURCES tests/scene/bsp/BSPDebugDrawTest.cpp
  LIBS jrxcore
  LABELS gl)
