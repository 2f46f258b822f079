# contentgen: the generated part of the game's content (the music and effect
# sounds, the mouse cursors, the demo scene's models and the units' videos), written into content/'s stage before packing (used by
# content/CMakeLists.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(CONTENTGEN_VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
add_executable(contentgen
  contentgen/BaseBuildings.cpp
  contentgen/BaseModels.cpp
  contentgen/BattleMap.cpp
  contentgen/MapConfigText.cpp
  contentgen/MapDoor.cpp
  contentgen/MissionMap.cpp
  contentgen/MissionMaps.cpp
  contentgen/ExcavationLayout.cpp
  contentgen/BodyShapes.cpp
  contentgen/ContentManagers.cpp
  contentgen/CursorArt.cpp
  contentgen/DemoScene.cpp
  contentgen/EffectTextures.cpp
  contentgen/GameTextures.cpp
  contentgen/GlobeContent.cpp
  contentgen/GroundMesh.cpp
  contentgen/main.cpp
  contentgen/MarkContent.cpp
  contentgen/MeshShapes.cpp
  contentgen/OggVorbisWriter.cpp
  contentgen/PanelIcons.cpp
  contentgen/PlanetTables.cpp
  contentgen/PrebuiltMap.cpp
  ${CMAKE_SOURCE_DIR}/TactGameLib/tests/map/CollisionWorld.cpp
  contentgen/SceneModels.cpp
  contentgen/ScreenEffectTextures.cpp
  contentgen/SoundSynth.cpp
  contentgen/StoryMaps.cpp
  contentgen/StrategicMarks.cpp
  contentgen/SurfacePaint.cpp
  contentgen/TexturePaint.cpp
  contentgen/UnitAnimations.cpp
  contentgen/UnitBodies.cpp
  contentgen/UnitModels.cpp
  contentgen/UnitRagdolls.cpp
  contentgen/WavWriter.cpp
  contentgen/WindowPictures.cpp
  contentgen/ButtonSigns.cpp
)
target_link_libraries(contentgen PRIVATE anim jrxcore jrxvideoenc PkgConfig::CONTENTGEN_VORBIS)
# The planet's static tables are made by the strategic game's own code.
target_link_libraries(contentgen PRIVATE stratgame)
# The prebuilt maps' field grids and map objects are the battle's own.
target_link_libraries(contentgen PRIVATE tactgame)
vyx_warnings(contentgen)
vyx_unity_batches(contentgen)

# The demo scene's and the battle's generated files read back from the
# packed archive.
vyx_add_test(contentgen_scene_tests
  SOURCES tests/contentgen/SceneContentTest.cpp tests/contentgen/BattleLooksContentTest.cpp
    tests/contentgen/BaseLooksContentTest.cpp
    contentgen/ContentManagers.cpp
  LIBS jrxcore
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

# The prebuilt maps' scenes read back with the ground's octree.
vyx_add_test(contentgen_prebuilt_map_tests
  SOURCES tests/contentgen/PrebuiltMapContentTest.cpp
  LIBS vyxlib anim jrxcore
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

