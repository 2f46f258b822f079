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
)

vyx_add_test(render_image_tests
  SOURCES tests/render/ImageLayoutTest.cpp tests/render/DdsImageTest.cpp tests/render/TgaImageTest.cpp
          tests/render/TexDescTest.cpp tests/render/TexDescFormatTest.cpp
  LIBS jrxcore)
vyx_add_test(render_texture_gl_tests
  SOURCES tests/render/TextureManagerTest.cpp tests/render/TexAnimTest.cpp
  LIBS jrxcore
  LABELS gl)
