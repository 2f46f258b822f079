# Input plausibility checks and matrix reading shared by the animation readers.
target_sources(anim PRIVATE
  io/InputLimits.h
  io/MatrixInput.h
)
