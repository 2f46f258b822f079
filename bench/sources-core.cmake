# The base library core: accounted allocation against malloc, MD5 against
# the system's crypto library (used here only, as a yardstick).
vyx_add_bench(alloc_bench SOURCES core/AllocBench.cpp LIBS tvk)

find_package(OpenSSL REQUIRED COMPONENTS Crypto)
vyx_add_bench(md5_bench SOURCES core/Md5Bench.cpp LIBS tvk OpenSSL::Crypto)
