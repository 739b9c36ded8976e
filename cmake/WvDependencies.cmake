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
