# Skeletons and bones, their export and joint-tree files, skeleton masks and
# the debug lines.
target_sources(anim PRIVATE
  skeleton/Bone.cpp
  skeleton/Skeleton.cpp
  skeleton/SkeletonDebugDraw.cpp
  skeleton/SkeletonMask.cpp
)

vyx_add_test(anim_skeleton_tests
  SOURCES
    tests/skeleton/SkeletonFileTest.cpp
    tests/skeleton/SkeletonMaskTest.cpp
    tests/skeleton/SkeletonTest.cpp
  LIBS anim)
vyx_add_test(anim_skeleton_gl_tests
  SOURCES tests/skeleton/SkeletonDrawTest.cpp
  LIBS anim
  LABELS gl)
