# The editor's drawing surface: graphics calls, font, mouse, keyboard, timer
# and memory services, and the two screen back ends (SDL window, replay).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
find_package(PNG REQUIRED)

add_library(platform_gfx STATIC
  ${CMAKE_CURRENT_LIST_DIR}/graphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font8x8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_sdl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_replay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory.cpp)
target_include_directories(platform_gfx PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_gfx PUBLIC PkgConfig::SDL2 PNG::PNG)
