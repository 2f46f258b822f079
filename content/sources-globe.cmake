# The strategic globe's shaders and its camera list, written by hand; the
# globe's textures and camera file are made by contentgen.
list(APPEND VYX_CONTENT_FILES
  shaders/globe.vert
  shaders/globe.frag
  Game/Configs/Cameras/Configs/StratCameras.txt
)
