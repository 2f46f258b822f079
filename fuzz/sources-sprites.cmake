# Pictures of mods loaded as sprite canvases, plain and turned.
vyx_add_fuzzer(sprite_image_fuzz SOURCES sprites/SpriteImageFuzzer.cpp LIBS vyxlib)
