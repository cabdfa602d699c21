# DOS file and process services: case-insensitive file names, the directory
# search, program lookup, the command interpreter, exec and spawn; and the
# fixed names of a render's files, which the programs share.
add_library(platform_dos STATIC
  ${CMAKE_CURRENT_LIST_DIR}/bounded_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exec_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fatal_exit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_files.cpp)
target_include_directories(platform_dos PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR})
