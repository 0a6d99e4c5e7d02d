# vgakit_add_dos_program(NAME SOURCES... [HEADLESS SCRIPT]): builds DOS C and C++ sources,
# unchanged, with vgakit-cc into the program NAME in the current binary folder: for the desktop
# host, or with HEADLESS for the headless host and SCRIPT's input and captures. With the web
# build's package, NAME is a folder with the program's page, NAME/index.html.
function(vgakit_add_dos_program name)
  cmake_parse_arguments(ARG "" "HEADLESS" "" ${ARGN})
  set(sources "")
  foreach(source IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(source ${source} ABSOLUTE)
    list(APPEND sources ${source})
  endforeach()
  set(options "")
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(built ${output})
  if(EMSCRIPTEN)
    if(ARG_HEADLESS)
      message(FATAL_ERROR "vgakit_add_dos_program(${name}): the web build has no headless host")
    endif()
    set(options --web)
    set(built ${output}/index.html)
  elseif(ARG_HEADLESS)
    get_filename_component(script ${ARG_HEADLESS} ABSOLUTE)
    set(options --headless ${script})
  endif()
  add_custom_command(OUTPUT ${built}
    COMMAND ${VGAKIT_CC} ${options} ${sources} -o ${output}
    DEPENDS ${sources} ${VGAKIT_CC_DEPENDS}
    COMMENT "Building DOS program ${name}" VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${built})
endfunction()
