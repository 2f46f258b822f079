# Custom animations: weighted sub-animations, phase mapping, root turns and
# offsets.
target_sources(anim PRIVATE
  custom/AdvCustomAnimation.cpp
  custom/CustomAnimation.cpp
)
