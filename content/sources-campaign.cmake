# The campaign's story tables and the event types of both game layers.
list(APPEND VYX_CONTENT_FILES
  Game/Configs/Strategic/Entity/Entity.txt
  Game/Configs/Strategic/Events/Trigger.txt
  Game/Configs/Strategic/Events/TriggerType.txt
  Game/Configs/Strategic/LogEventTypes.txt
  Game/Configs/Tactical/LogEventTypes.txt
)
