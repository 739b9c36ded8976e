# wv_game: the game's subsystems (user data, app shell, actors, combat, planet battle, screens and
# popups) in one static library. Their calls run both ways, so they cannot be split into a chain of
# libraries; every .cpp below these folders is part of it (new files need no CMake edit).
set(WV_GAME_FOLDERS userdata app actors combat planet ui popups)
set(wv_game_srcs)
foreach(folder ${WV_GAME_FOLDERS})
  file(GLOB_RECURSE folder_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND wv_game_srcs ${folder_srcs})
endforeach()
list(SORT wv_game_srcs)
add_library(wv_game STATIC ${wv_game_srcs} ${PROJECT_SOURCE_DIR}/cmake/WvGameEmpty.cpp)
target_include_directories(wv_game PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(wv_game PUBLIC wv_engine wv_framework wv_tables fmt::fmt
  PRIVATE nlohmann_json::nlohmann_json OpenSSL::Crypto)
# Development builds (the debug and sanitizer presets) carry the developer console and the
# development-only log lines; the release build has neither. DEV reaches everything that links the game
# (wv, the tests).
option(WV_DEV "Development build: the game's code is compiled with DEV" OFF)
if(WV_DEV)
  target_compile_definitions(wv_game PUBLIC DEV)
endif()
