# vgakit_web_page(TARGET [PRELOAD FOLDER@PATH ...]): the page TARGET.html beside TARGET.js, which
# runs the program in a canvas; each PRELOAD folder is there for the program at PATH.
include(${CMAKE_CURRENT_LIST_DIR}/vgakit_web_variant.cmake OPTIONAL)
if(NOT VGAKIT_WEB_PAGE_TEMPLATE)
  set(VGAKIT_WEB_PAGE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/page.html.in)
endif()

function(vgakit_web_page target)
  cmake_parse_arguments(ARG "" "" "PRELOAD" ${ARGN})
  foreach(folder IN LISTS ARG_PRELOAD)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${folder}")
  endforeach()
  set(VGAKIT_PAGE_TITLE ${target})
  # Threads need a cross-origin isolated page; the page says so when it is not.
  if(VGAKIT_WEB_ASYNCIFY)
    set(VGAKIT_PAGE_THREADS false)
  else()
    set(VGAKIT_PAGE_THREADS true)
  endif()
  set(VGAKIT_PAGE_SCRIPT "$<TARGET_FILE_NAME:${target}>")
  set(configured ${CMAKE_CURRENT_BINARY_DIR}/${target}.page.in)
  configure_file(${VGAKIT_WEB_PAGE_TEMPLATE} ${configured} @ONLY)
  file(GENERATE OUTPUT "$<TARGET_FILE_DIR:${target}>/${target}.html" INPUT ${configured})
endfunction()
