# The battle's windows: the unit information panel and the unit command
# panel built around it.
target_sources(tactgame PRIVATE
  Gui/UnitInfoPanel.cpp
  Gui/UnitPanel.cpp
  Gui/UnitPanelSync.cpp
)
