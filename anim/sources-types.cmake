# Skeleton types and their registry, animation type trees, frame sets and
# animation packs, animation selection and derived parameters.
target_sources(anim PRIVATE
  types/AnimInfo.cpp
  types/AnimType.cpp
  types/ComputedType.cpp
  types/DerivedParams.cpp
  types/FrameSetSource.cpp
  types/HumanoidSkeletonType.cpp
  types/SkeletonType.cpp
  types/SkeletonTypeFactory.cpp
  types/SkeletonTypeRegistry.cpp
  types/StdAnimType.cpp
  types/TreeKeywords.cpp
)

vyx_add_test(anim_types_tests
  SOURCES
    tests/types/AnimTreeFixture.cpp
    tests/types/SkeletonTypeTest.cpp
    tests/types/AnimTreeTest.cpp
    tests/types/SelectionTest.cpp
    tests/types/AnimPackTest.cpp
  LIBS anim)
