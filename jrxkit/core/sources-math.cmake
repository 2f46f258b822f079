# Vectors, matrices, quaternions, geometry tests, boxes, frustums, picking and
# the affine decomposition.
target_sources(jrxcore PRIVATE
  math/AABox.cpp
  math/AABoxDraw.cpp
  math/Frustum.cpp
  math/GeometryTests.cpp
  math/Matrix3.cpp
  math/Matrix4.cpp
  math/MeshPicking.cpp
  math/Quat.cpp
  math/Segment.cpp
  math/Transform.cpp
  math/Vector.cpp
  math/VectorRoutines.cpp
)

find_package(Eigen3 REQUIRED NO_MODULE)
vyx_add_test(math_tests
  SOURCES
    tests/math/AABoxTest.cpp
    tests/math/EigenCrossCheckTest.cpp
    tests/math/FrustumTest.cpp
    tests/math/GeometryTest.cpp
    tests/math/MatrixTest.cpp
    tests/math/MeshPickingTest.cpp
    tests/math/QuatTest.cpp
    tests/math/SegmentTest.cpp
    tests/math/TransformTest.cpp
    tests/math/VectorTest.cpp
  LIBS jrxcore Eigen3::Eigen)
vyx_add_test(math_gl_tests
  SOURCES tests/math/AABoxDrawTest.cpp
  LIBS jrxcore
  LABELS gl)
