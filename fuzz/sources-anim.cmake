# Skeletons (both file forms), animations (records and sampled exports) and
# skeleton masks, through text and binary load streams.
vyx_add_fuzzer(anim_fuzz SOURCES anim/AnimFuzz.cpp LIBS anim)
# The parameter file, skeleton type files and animation packs.
vyx_add_fuzzer(anim_types_fuzz SOURCES anim/AnimTypesFuzz.cpp LIBS anim)
# HUMANOID records of subjects, updated and saved again.
vyx_add_fuzzer(anim_subjects_fuzz SOURCES anim/SubjectFuzz.cpp LIBS anim)
# A subject's physics queue with a physics system present, updated and saved.
vyx_add_fuzzer(subject_phys_queue_fuzz SOURCES anim/PhysQueueFuzz.cpp LIBS anim)
