# Vectors, matrices, quaternions, geometry tests, boxes, frustums, picking and
# the affine decomposition.
target_sources(jrxcore PRIVATE
  math/Matrix3.cpp
  math/Matrix4.cpp
  math/Quat.cpp
  math/Transform.cpp
  math/Vector.cpp
  math/VectorRoutines.cpp
)

find_package(Eigen3 REQUIRED NO_MODULE)
vyx_add_test(math_tests
  SOURCES
    tests/math/MatrixTest.cpp
    tests/math/QuatTest.cpp
    tests/math/TransformTest.cpp
    tests/math/VectorTest.cpp
    tests/math/EigenCrossCheckTest.cpp
  LIBS jrxcore Eigen3::Eigen)
