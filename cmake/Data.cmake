# Packaged data: build/data mirrors data/ plus the generated art, sounds and fonts.
# Each producer appends its output-producing target to BP_DATA_TARGETS.
file(GLOB_RECURSE BP_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(BP_DATA_STAMP ${CMAKE_BINARY_DIR}/data.stamp)
add_custom_command(
  OUTPUT ${BP_DATA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BP_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${BP_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${BP_DATA_STAMP}
  DEPENDS ${BP_DATA_FILES}
  COMMENT "Copying packaged data")
add_custom_target(bp_data ALL DEPENDS ${BP_DATA_STAMP})

# Generated data (art, sounds, fonts) registers its targets with bp_add_data_target().
get_property(BP_DATA_TARGETS GLOBAL PROPERTY BP_DATA_TARGETS)
foreach(t IN LISTS BP_DATA_TARGETS)
  add_dependencies(bp_data ${t})
endforeach()
