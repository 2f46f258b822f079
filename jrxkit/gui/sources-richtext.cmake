# Rich text: the mark-up of hypertext captions, its element tree, layout and
# text meshes.
target_sources(jrxgui PRIVATE
  richtext/RichTextArena.cpp
  richtext/RichTextBlock.cpp
  richtext/RichTextElement.cpp
  richtext/RichTextMarkup.cpp
  richtext/RichTextRoot.cpp
  richtext/RichTextRun.cpp
  richtext/RichTextRunMesh.cpp
  richtext/RichTextTable.cpp
)

# Parsing and layout measure real fonts (DejaVu Sans Mono).
vyx_add_test(jrxgui_richtext_tests
  SOURCES tests/RichTextParseTest.cpp tests/RichTextLayoutTest.cpp tests/RichTextDrawTest.cpp
  LIBS jrxgui
  LABELS gl)
