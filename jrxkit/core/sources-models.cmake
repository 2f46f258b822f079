# Models and particles: so far the material-list manager of dummy models and
# keyframe animations.
target_sources(jrxcore PRIVATE
  models/Animation.cpp
  models/DummyMaterialManager.cpp
)

vyx_add_test(models_gl_tests
  SOURCES tests/models/DummyMaterialManagerTest.cpp
  LIBS jrxcore
  LABELS gl)
vyx_add_test(models_tests
  SOURCES tests/models/AnimationTest.cpp
  LIBS jrxcore)
