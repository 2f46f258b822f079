# The game's own particle effects: the manager with its emitters, the system
# pool with its meshes and materials, the effect set-ups and system types.
target_sources(vyxlib PRIVATE
  effects/EffectMaterials.cpp
  effects/EffectRequest.cpp
  effects/EffectSetUps.cpp
  effects/EffectSystemSupport.cpp
  effects/FlashRays.cpp
  effects/GameParticleManager.cpp
  effects/GameParticleSystemPool.cpp
  effects/LightningSystem.cpp
  effects/LineMaterial.cpp
  effects/LineSystems.cpp
  effects/OtherSetUps.cpp
  effects/ParticleMeshes.cpp
  effects/PointSystems.cpp
  effects/SharedPools.cpp
  effects/ShotExtras.cpp
  effects/SpriteSystems.cpp
)

vyx_add_test(vyxlib_effects_tests
  SOURCES
    tests/effects/ParticleManagerTest.cpp
    tests/effects/EffectSetUpTest.cpp
    tests/effects/EffectSystemTest.cpp
  LIBS vyxlib)
vyx_add_test(vyxlib_effects_gl_tests
  SOURCES tests/effects/EffectDrawGLTest.cpp
  LIBS vyxlib
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
