# The localisation texts, packed into <build>/Localization/LocalizationPack.vfs.
# The language index is 8-bit text and is packed as written; the string
# resource files are kept as UTF-8 here and converted by utf16text to the
# UTF-16 with a byte-order mark that the pack reads.
set(VYX_LOCALIZATION_INDEX LanguageIndex.txt)
set(VYX_LOCALIZATION_STRINGS
  English/Engine.txt
  English/People.txt
  English/Save.txt
  English/Globe.txt
  English/Notices.txt
  English/LogMessages.txt
  English/Database.txt
  English/Items.txt
  English/Common.txt
  English/Windows.txt
  English/Options.txt
  English/KeyMapping.txt
  English/Screens.txt
  English/FrontEnd.txt
  English/Equipment.txt
  English/Base.txt
  English/Squads.txt
  English/Science.txt
  English/Storage.txt
  English/Diplomacy.txt
  English/Overview.txt
  English/Library.txt
  English/UnitPanels.txt
  English/Battle.txt
  English/Tutorials.txt
)

set(loc_source "${CMAKE_CURRENT_SOURCE_DIR}/Localization")
set(loc_stage "${CMAKE_BINARY_DIR}/localization-stage")
set(loc_pack "${CMAKE_BINARY_DIR}/Localization/LocalizationPack.vfs")
set(loc_sources "${loc_source}/${VYX_LOCALIZATION_INDEX}")
set(loc_steps
  COMMAND "${CMAKE_COMMAND}" -E copy "${loc_source}/${VYX_LOCALIZATION_INDEX}" "${loc_stage}/${VYX_LOCALIZATION_INDEX}")
foreach(file IN LISTS VYX_LOCALIZATION_STRINGS)
  get_filename_component(folder "${loc_stage}/${file}" DIRECTORY)
  list(APPEND loc_sources "${loc_source}/${file}")
  list(APPEND loc_steps
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND utf16text "${loc_source}/${file}" "${loc_stage}/${file}")
endforeach()

add_custom_command(OUTPUT "${loc_pack}"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${loc_stage}" "${loc_pack}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${loc_stage}" "${CMAKE_BINARY_DIR}/Localization"
  ${loc_steps}
  COMMAND vfs pack "${loc_stage}" "${loc_pack}" --compress
  DEPENDS vfs utf16text ${loc_sources} "${CMAKE_CURRENT_LIST_FILE}"
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
  COMMENT "Packing the localisation texts into Localization/LocalizationPack.vfs"
  VERBATIM)
add_custom_target(localization_pack ALL DEPENDS "${loc_pack}")
