# The table of rebindable keyboard actions with their default shortcuts.
list(APPEND VYX_CONTENT_FILES Game/Configs/KeyMapping.txt)
