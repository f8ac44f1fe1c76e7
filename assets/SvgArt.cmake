# Rasterises SVG art into build/data at the design resolution (<path>.png) and at half of
# it (<path>@half.png). Sources are plain SVG files under assets/Sprites, plus templates
# (*.svg.in) that CMake expands into several pictures at configure time.
find_program(BP_RSVG_CONVERT rsvg-convert)
if(NOT BP_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert was not found: install the Debian package librsvg2-bin to build the art")
endif()

set(BP_SVG_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
set_property(GLOBAL PROPERTY BP_ART_OUTPUTS "")

# bp_rasterise_svg(SVG RESOURCE) : RESOURCE is the resource path without extension.
function(bp_rasterise_svg svg resource)
  set(full ${BP_DATA_DIR}/${resource}.png)
  set(half ${BP_DATA_DIR}/${resource}@half.png)
  get_filename_component(dir ${full} DIRECTORY)
  add_custom_command(OUTPUT ${full} ${half}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${BP_RSVG_CONVERT} --zoom 1 --format png --output ${full} ${svg}
    COMMAND ${BP_RSVG_CONVERT} --zoom 0.5 --format png --output ${half} ${svg}
    DEPENDS ${svg}
    COMMENT "Rasterising ${resource}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY BP_ART_OUTPUTS ${full} ${half})
endfunction()

# bp_svg_variants(TEMPLATE RESOURCE_PREFIX VARIABLES VARIANT...) : one picture per variant.
# A variant is "suffix|value1|value2|..." giving the values of VARIABLES (a ;-list) in
# order; the template names them as @NAME@. The picture is RESOURCE_PREFIX + suffix.
function(bp_svg_variants template prefix variables)
  foreach(variant IN LISTS ARGN)
    string(REPLACE "|" ";" values "${variant}")
    list(POP_FRONT values suffix)
    list(LENGTH variables count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(GET variables ${i} name)
      list(GET values ${i} value)
      set(${name} "${value}")
    endforeach()
    set(out ${BP_SVG_GENERATED_DIR}/${prefix}${suffix}.svg)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${template} ${out} @ONLY)
    bp_rasterise_svg(${out} ${prefix}${suffix})
  endforeach()
endfunction()

# Every plain SVG under Sprites keeps its path: Sprites/Board/block.svg -> Sprites/Board/block.
function(bp_rasterise_sprite_tree)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/Sprites/*.svg)
  foreach(rel IN LISTS sources)
    string(REGEX REPLACE "\\.svg$" "" resource ${rel})
    bp_rasterise_svg(${CMAKE_CURRENT_SOURCE_DIR}/${rel} ${resource})
  endforeach()
endfunction()

# The target that produces every picture registered above.
function(bp_add_art_target target)
  get_property(outputs GLOBAL PROPERTY BP_ART_OUTPUTS)
  add_custom_target(${target} DEPENDS ${outputs})
  bp_add_data_target(${target})
endfunction()
