# Rich text: the mark-up of hypertext captions, its element tree, layout and
# text meshes.
target_sources(jrxgui PRIVATE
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

# What every layout and text mesh of a few hundred generated texts sums to,
# in the shipped font table's fonts, against the recorded checksums.
vyx_add_test(jrxgui_richtext_output_tests
  SOURCES tests/RichTextOutputTest.cpp
  LIBS jrxgui
  DEFINITIONS VYX_SHIPPED_FONT_TABLE="${PROJECT_SOURCE_DIR}/content/Interface/Fonts/Configs/fonttable.txt"
    VYX_RICHTEXT_OUTPUT_FILE="${CMAKE_CURRENT_SOURCE_DIR}/tests/data/RichTextOutput.txt")
