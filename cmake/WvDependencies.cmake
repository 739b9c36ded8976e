# Every third-party library the project uses, found once here so that imported targets and aliases
# are visible to every directory.
find_package(SDL2          2.26 REQUIRED CONFIG)
find_package(SDL2_ttf      2.20 REQUIRED CONFIG)
find_package(SDL2_image         REQUIRED CONFIG)  # no version: Debian's version file is broken
find_package(SDL2_mixer    2.6  REQUIRED CONFIG)
find_package(box2d         2.4  REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(pugixml       1.13 REQUIRED CONFIG)
find_package(fmt           9    REQUIRED CONFIG)
find_package(CLI11         2.1  REQUIRED CONFIG)
find_package(OpenSSL       3    REQUIRED)
find_package(Threads            REQUIRED)
if(WV_BUILD_TESTS)
  find_package(GTest       1.12 REQUIRED CONFIG)
endif()
if(WV_BUILD_BENCH)
  find_package(benchmark   1.7  REQUIRED CONFIG)
endif()

find_package(Recast REQUIRED)
find_package(LibZip REQUIRED)
find_package(CppHttplib REQUIRED)

# The programs' allocator. A battle makes and drops many small objects every frame (hits, casts,
# routines, pooled objects' components) and walks them again the next; mimalloc keeps objects of one
# size together and reuses freed blocks in place, which took about a fifth off a 500-monster battle
# frame, and its heap on large pages (WvAllocator.cpp) another fifth. Every program but the soak links
# `wv_allocator`; the sanitized builds leave it empty, since the sanitizers bring an allocator of
# their own.
add_library(wv_allocator INTERFACE)
if(NOT WV_SANITIZE AND NOT WV_FUZZ)
  find_package(mimalloc 2.0 REQUIRED CONFIG)
  target_link_libraries(wv_allocator INTERFACE mimalloc)
  target_sources(wv_allocator INTERFACE ${CMAKE_CURRENT_LIST_DIR}/WvAllocator.cpp)
endif()
