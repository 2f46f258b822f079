# Stand-ins for what the animation data asks of the skeleton types and the
# animation type tree until those are built.
target_sources(anim PRIVATE
  services/AnimTypeNode.cpp
)
