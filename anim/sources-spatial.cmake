# Spatial vectors, transforms and 6 x 6 matrices; double-precision matrices;
# the quaternion-to-matrix convention of the animation data.
target_sources(anim PRIVATE
  spatial/DoubleMatrix.cpp
  spatial/QuatMatrix.cpp
  spatial/SpatialAlgebra.cpp
)

find_package(Eigen3 REQUIRED NO_MODULE)
vyx_add_test(anim_spatial_tests
  SOURCES
    tests/spatial/DoubleMatrixTest.cpp
    tests/spatial/QuatMatrixTest.cpp
    tests/spatial/SpatialAlgebraTest.cpp
  LIBS anim Eigen3::Eigen)
