# The fast quaternion interpolation against the exact slerp, and posing
# skeletons from an animation against the same update written with Eigen.
find_package(Eigen3 REQUIRED NO_MODULE)
vyx_add_bench(anim_bench SOURCES anim/AnimBench.cpp LIBS anim Eigen3::Eigen)
