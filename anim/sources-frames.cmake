# Frames (poses), the fast quaternion interpolation and joint twist sets.
target_sources(anim PRIVATE
  frames/FastQuat.cpp
  frames/Frame.cpp
  frames/JointTwistSet.cpp
)

vyx_add_test(anim_frames_tests
  SOURCES
    tests/frames/FastQuatTest.cpp
    tests/frames/FrameTest.cpp
    tests/frames/JointTwistSetTest.cpp
  LIBS anim)
