# Engine math: 4x4 products, inverses and point transforms against Eigen,
# Slerp, the affine decomposition, and the ray-triangle test against a plain
# Moller-Trumbore loop.
find_package(Eigen3 REQUIRED NO_MODULE)
vyx_add_bench(math_bench SOURCES math/MathBench.cpp LIBS jrxcore Eigen3::Eigen)
