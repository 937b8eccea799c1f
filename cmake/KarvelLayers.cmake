# karvel_layer(<folder> [LAYERS <lower folders>...] [LIBS <other targets>...]): the library
# karvel_<folder> from the .cpp files of karvel/<folder> and its subfolders. It links the lower
# layers it names (and through them theirs); its sources may include only their headers and its
# own, which a check before every build of the library enforces. A second program links all of
# the library's objects, so that a call into a layer it does not link fails to link.
function(karvel_layer folder)
  cmake_parse_arguments(ARG "" "" "LAYERS;LIBS" ${ARGN})
  set(dir ${KARVEL_DIR}/${folder})
  set(target karvel_${folder})

  set(allowed ${folder})
  foreach(layer ${ARG_LAYERS})
    get_property(below GLOBAL PROPERTY KARVEL_LAYER_${layer})
    if(NOT below)
      message(FATAL_ERROR "karvel_layer(${folder}): ${layer} must be declared before it")
    endif()
    list(APPEND allowed ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY KARVEL_LAYER_${folder} ${allowed})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(layers)
  foreach(layer ${ARG_LAYERS})
    list(APPEND layers karvel_${layer})
  endforeach()

  if(NOT sources)
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${layers} ${ARG_LIBS})
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    return()
  endif()

  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${layers} ${ARG_LIBS})

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
  string(REPLACE ";" "," allowed_arg "${allowed}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${dir} -DLAYER=${folder} -DALLOWED=${allowed_arg} -DSTAMP=${stamp}
            -P ${KARVEL_LAYER_CHECK}
    DEPENDS ${files} ${KARVEL_LAYER_CHECK}
    COMMENT "Includes of karvel/${folder}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)

  add_executable(${target}_links ${KARVEL_LINK_CHECK})
  target_link_libraries(${target}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()

set(KARVEL_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)
set(KARVEL_LINK_CHECK ${CMAKE_CURRENT_LIST_DIR}/LinkCheck.cpp)
