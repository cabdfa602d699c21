# Extended-memory driver stand-in used by the help viewer's line store.
add_library(platform_xms STATIC ${CMAKE_CURRENT_LIST_DIR}/xms.cpp)
target_include_directories(platform_xms PUBLIC ${CMAKE_CURRENT_LIST_DIR})
