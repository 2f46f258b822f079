# Rendering resources: image loading against reading the same bytes, shared
# texture requests against a hash map.
vyx_add_bench(image_load_bench SOURCES render/ImageLoadBench.cpp LIBS jrxcore)
vyx_add_bench(texture_request_bench SOURCES render/TextureRequestBench.cpp LIBS jrxcore)
vyx_add_bench(material_request_bench SOURCES render/MaterialRequestBench.cpp LIBS jrxcore)
