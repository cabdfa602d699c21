# Text console of the help viewer: the cell screen with its in-memory back
# end for tests and its terminal back end on ncurses (wide characters).
find_package(PkgConfig REQUIRED)
pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)
add_library(platform_console STATIC
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_curses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_cp437.cpp)
target_include_directories(platform_console PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_console PRIVATE PkgConfig::NCURSESW)
