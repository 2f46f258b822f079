# The fast quaternion interpolation against the exact slerp, and posing
# skeletons from an animation against the same update written with Eigen.
find_package(Eigen3 REQUIRED NO_MODULE)
vyx_add_bench(anim_bench SOURCES anim/AnimBench.cpp LIBS anim Eigen3::Eigen)
# Resolving a skeleton type's animations from text files and from its pack,
# with read() as the floor; the derived parameters of its type tree.
vyx_add_bench(anim_types_bench SOURCES anim/AnimTypesBench.cpp LIBS anim)
# Octree and BSP contact and segment queries against brute force; octree
# builds of square maps against one pass over the triangles' boxes.
vyx_add_bench(collision_bench SOURCES anim/CollisionBench.cpp LIBS anim)
# Ragdoll accelerations by the articulated-body method against the
# Newton-Euler mass-matrix reference written with Eigen.
vyx_add_bench(ragdoll_bench SOURCES anim/RagdollBench.cpp LIBS anim Eigen3::Eigen)
# A frame of 100 humanoid subjects with overlays, head tracking and
# breathing, with the fast and the exact quaternion interpolation.
vyx_add_bench(anim_subject_bench SOURCES anim/SubjectBench.cpp LIBS anim)
# One Cash-Karp step of a humanoid against the reference stepper on the same
# derivatives; 20 falling humanoids on an octree floor against the plane.
vyx_add_bench(physics_bench SOURCES anim/PhysicsBench.cpp LIBS anim)
