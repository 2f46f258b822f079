# The game scripts: the helpers every script state starts with, and the
# strategic scripts the strategic game starts (Include.lua names the rest).
list(APPEND VYX_CONTENT_FILES
  Game/Scripts/utils.lua
  Game/Scripts/Strategic/Include.lua
  Game/Scripts/Strategic/Base.lua
  Game/Scripts/Strategic/Story.lua
  Game/Scripts/Strategic/Meetings.lua
)
