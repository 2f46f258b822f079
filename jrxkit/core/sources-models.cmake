# Models and particles: so far the material-list manager of dummy models.
target_sources(jrxcore PRIVATE
  models/DummyMaterialManager.cpp
)

vyx_add_test(models_gl_tests
  SOURCES tests/models/DummyMaterialManagerTest.cpp
  LIBS jrxcore
  LABELS gl)
