# The expedition's economy: resources, research and manufacture.
target_sources(stratgame PRIVATE
  economy/Manufacture.cpp
  economy/Research.cpp
  economy/Resources.cpp
)
