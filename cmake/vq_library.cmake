# vq_library(NAME SOURCES a.cpp ... [PUBLIC target ...] [PRIVATE target ...]): one static library
# of this tree. Sources are named relative to the calling folder; every library includes from the
# top of the tree ("engine/math/vector3.h"), and so does whatever links it.
function(vq_library name)
  cmake_parse_arguments(L "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vq_library(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${VQ_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
endfunction()
