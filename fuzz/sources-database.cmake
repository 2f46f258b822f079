# The table files of the game database.
vyx_add_fuzzer(database_fuzz SOURCES database/DatabaseFuzz.cpp LIBS vyxlib)
# One record of every field kind and nesting, alone and in a table.
vyx_add_fuzzer(database_record_fuzz SOURCES database/RecordFuzz.cpp LIBS vyxlib)
# Event-type files and event logs, and saved story-entity records.
vyx_add_fuzzer(campaign_fuzz SOURCES campaign/CampaignFuzz.cpp LIBS vyxlib)
