# The strategic scripts the strategic game starts.
list(APPEND VYX_CONTENT_FILES
  Game/Scripts/Strategic/Include.lua
)
