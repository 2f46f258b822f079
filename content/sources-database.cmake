# The game database's tables beyond the unit, effect, constant and story
# tables listed with the other content: the strategic, map and text tables
# and the unit vocabularies.
list(APPEND VYX_CONTENT_FILES
  Game/Configs/PGraphic.txt
  Game/Configs/TutorialWindow.txt
  Game/Configs/MiscellaneousText.txt
  Game/Configs/Strategic/TerritorySlotType.txt
  Game/Configs/Strategic/Buildings/Building.txt
  Game/Configs/Strategic/Diplomacy/BusinessItem.txt
  Game/Configs/Strategic/Diplomacy/DiplomacyContract.txt
  Game/Configs/Strategic/Diplomacy/RelationshipStatus.txt
  Game/Configs/Strategic/Entity/EntityType.txt
  Game/Configs/Strategic/Entity/Source.txt
  Game/Configs/Strategic/Entity/SourceLevel.txt
  Game/Configs/Strategic/Entity/Station.txt
  Game/Configs/Strategic/Entity/StationType.txt
  Game/Configs/Strategic/Entity/Vehicle.txt
  Game/Configs/Strategic/Events/Meeting.txt
  Game/Configs/Strategic/Events/MeetingItem.txt
  Game/Configs/Strategic/Maps/Faction.txt
  Game/Configs/Strategic/Maps/GroundType.txt
  Game/Configs/Strategic/Maps/Map.txt
  Game/Configs/Strategic/Maps/ObjectiveType.txt
  Game/Configs/Strategic/Maps/PlacePurposesType.txt
  Game/Configs/Strategic/Maps/SceneTemplate.txt
  Game/Configs/Strategic/Maps/TerrainType.txt
  Game/Configs/Strategic/Maps/Territory.txt
  Game/Configs/Strategic/Maps/TerritorySlot.txt
  Game/Configs/Strategic/Maps/TerritorySlotType.txt
  Game/Configs/Strategic/Research/Technology.txt
  Game/Configs/Strategic/Research/TechnologyOrigin.txt
  Items/Configs/MovementType.txt
  Units/Configs/AtomicSkillType.txt
  Units/Configs/DetectionGroup.txt
  Units/Configs/EnemyUnitType.txt
  Units/Configs/Family.txt
  Units/Configs/Situation.txt
  Units/Configs/SniperTarget.txt
  Units/Configs/Squad.txt
  Units/Configs/SquadType.txt
  Units/Configs/VisibilityType.txt
)
