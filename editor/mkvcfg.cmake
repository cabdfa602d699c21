# mkvcfg writes the example's velto.cfg with the editor's configuration
# writer, configured for the programs found on this machine; the file is
# built into <build>/examples/demo/velto.cfg and installed with the example.
# The configuration for this machine and the configuration file writer
# are a library of their own, which velto-import links too.
add_library(machine_config STATIC ${CMAKE_CURRENT_LIST_DIR}/mkvcfg/machine_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document/config.cpp)
target_include_directories(machine_config PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(machine_config PUBLIC model_editor platform_dos)
add_executable(mkvcfg ${CMAKE_CURRENT_LIST_DIR}/mkvcfg/mkvcfg.cpp)
target_link_libraries(mkvcfg PRIVATE machine_config)

set(demo_cfg ${PROJECT_BINARY_DIR}/examples/demo/velto.cfg)
add_custom_command(OUTPUT ${demo_cfg}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/examples/demo
  COMMAND mkvcfg ${demo_cfg}
  DEPENDS mkvcfg
  COMMENT "Writing the example's velto.cfg"
  VERBATIM)
add_custom_target(demo_cfg ALL DEPENDS ${demo_cfg})
install(FILES ${demo_cfg} DESTINATION ${CMAKE_INSTALL_DATADIR}/velto/examples/demo)

# The wrapper scripts the shipped configuration names go beside the
# programs, where the swap runner finds them.
foreach(script velto-edit velto-build)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/mkvcfg/${script} ${PROJECT_BINARY_DIR}/bin/${script} COPYONLY)
  install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/mkvcfg/${script} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
