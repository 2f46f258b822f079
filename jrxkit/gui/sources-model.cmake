# The model holder of drawables.
target_sources(jrxgui PRIVATE
  model/GUIModel.cpp
)
