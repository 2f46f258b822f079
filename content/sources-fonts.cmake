# The fonts: the font table and kerning pairs written here, and the faces
# copied from the fonts-dejavu-core package (tools/setup installs it) under
# the names the table gives them. Appends to the staging steps of the
# content archive.
set(VYX_FONT_FOLDER "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where the fonts-dejavu-core faces are installed")
list(APPEND VYX_CONTENT_FILES
  Interface/Fonts/Configs/fonttable.txt
  Interface/Fonts/kpairs.txt
)
# Staged name = package face.
set(VYX_FONT_FACES
  "default.ttf=DejaVuSans.ttf"
  "sans.ttf=DejaVuSans.ttf"
  "sansbold.ttf=DejaVuSans-Bold.ttf"
  "sansitalic.ttf=DejaVuSans-Oblique.ttf"
  "serif.ttf=DejaVuSerif.ttf"
  "serifbold.ttf=DejaVuSerif-Bold.ttf"
  "mono.ttf=DejaVuSansMono.ttf"
)
set(font_copies COMMAND "${CMAKE_COMMAND}" -E make_directory "${stage}/Interface/Fonts")
set(font_sources "")
foreach(pair IN LISTS VYX_FONT_FACES)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 staged)
  list(GET parts 1 face)
  list(APPEND font_sources "${VYX_FONT_FOLDER}/${face}")
  list(APPEND font_copies COMMAND "${CMAKE_COMMAND}" -E copy "${VYX_FONT_FOLDER}/${face}"
    "${stage}/Interface/Fonts/${staged}")
endforeach()
