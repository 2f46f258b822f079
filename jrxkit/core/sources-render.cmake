# Rendering resources: images, textures, texture animations, materials and
# shader programs.
find_package(OpenGL REQUIRED)
target_link_libraries(jrxcore PUBLIC OpenGL::GL)

target_sources(jrxcore PRIVATE
  render/images/RawImageBase.cpp
  render/images/DdsImage.cpp
  render/images/TgaImage.cpp
  render/images/ImageIO.cpp
  render/textures/TextureManager.cpp
  render/textures/TexDesc.cpp
  render/textures/TexDescFormat.cpp
  render/textures/TexAnimBasic.cpp
  render/textures/TexAnimImage.cpp
  render/textures/TexAnimScript.cpp
  render/textures/TexAnimManager.cpp
  render/materials/MaterialParam.cpp
  render/materials/MaterialDesc.cpp
  render/materials/MaterialManager.cpp
  render/materials/MaterialList.cpp
  render/materials/MaterialDraw.cpp
  render/programs/ProgramManager.cpp
  render/programs/EffectFormat.cpp
)

vyx_add_test(render_image_tests
  SOURCES tests/render/ImageLayoutTest.cpp tests/render/DdsImageTest.cpp tests/render/TgaImageTest.cpp
          tests/render/TexDescTest.cpp tests/render/TexDescFormatTest.cpp tests/render/MaterialDescTest.cpp
  LIBS jrxcore)
vyx_add_test(render_texture_gl_tests
  SOURCES tests/render/TextureManagerTest.cpp tests/render/TexAnimTest.cpp
  LIBS jrxcore
  LABELS gl)
vyx_add_test(render_material_gl_tests
  SOURCES tests/render/ProgramManagerTest.cpp tests/render/MaterialManagerTest.cpp tests/render/ShippedShadersTest.cpp
          tests/render/MaterialApplyTest.cpp tests/render/GroundBlendDrawTest.cpp
  LIBS jrxcore
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
# The shipped effects are tested from the packed game data.
