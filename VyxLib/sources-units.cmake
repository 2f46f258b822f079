# The campaign unit and its parts: health, attributes and skills, effects
# and modifiers, experience and trainings, combat values.
target_sources(vyxlib PRIVATE
  units/EffectManager.cpp
  units/UnitAttrSkills.cpp
  units/UnitCombatValues.cpp
  units/UnitEquipment.cpp
  units/UnitExperience.cpp
  units/UnitHealth.cpp
  units/UnitModifiers.cpp
  units/UnitTrainings.cpp
  units/VYXUnit.cpp
  units/UnitSituationMedia.cpp
)

vyx_add_test(vyxlib_units_tests
  SOURCES
    tests/units/UnitHealthTest.cpp
    tests/units/UnitAttrSkillTest.cpp
    tests/units/EffectManagerTest.cpp
    tests/units/UnitExperienceTest.cpp
    tests/units/UnitCombatValuesTest.cpp
    tests/units/VYXUnitTest.cpp
    tests/units/CheckedFormatTest.cpp
    tests/units/UnitSituationMediaTest.cpp
  LIBS vyxlib)

vyx_add_test(vyxlib_unit_content_tests
  SOURCES tests/units/UnitContentTest.cpp
  LIBS vyxlib
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
