vyx_add_bench(app_binding_route_bench SOURCES app/BindingRouteBench.cpp LIBS app)
