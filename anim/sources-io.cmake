# Keyword tables and input plausibility checks shared by the animation readers.
target_sources(anim PRIVATE
  io/InputLimits.h
  io/KeywordSet.h
  io/MatrixInput.h
)
