# The sanitizer build links a few hundred test programs: with shared libraries each one stays
# small (a static one is about 200 MB) and links in a fraction of the time.
option(VUV_SHARED_LIBS "Build the project's libraries as shared libraries" ${VUV_SANITIZE})

# vuv_library(<name> [QT <components>...] [DEPS <targets>...])
# One library per source folder (static unless VUV_SHARED_LIBS); every .cpp/.h in the folder
# is part of it.
function(vuv_library name)
  cmake_parse_arguments(ARG "" "" "QT;DEPS;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  if(NOT srcs)
    return() # a folder that holds no code yet
  endif()
  if(VUV_SHARED_LIBS)
    add_library(${name} SHARED ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  set(qtlibs)
  foreach(c ${ARG_QT})
    list(APPEND qtlibs Qt6::${c})
  endforeach()
  target_link_libraries(${name} PUBLIC ${qtlibs} ${ARG_DEPS} ${ARG_LIBS})
endfunction()

# vuv_tests(<library> [GUI] [LIBS <extra>...])
# Every *_test.cpp in the calling folder becomes one test program, so a broken test file
# never hides the others.
function(vuv_tests lib)
  cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
  if(NOT TARGET ${lib})
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  string(REPLACE "/" "_" prefix "${lib}")
  if(ARG_GUI)
    set(main vuv_test_main_gui)
  else()
    set(main vuv_test_main)
  endif()
  foreach(t ${tests})
    get_filename_component(base "${t}" NAME_WE)
    set(exe "${prefix}_${base}")
    add_executable(${exe} "${t}")
    target_link_libraries(${exe} PRIVATE ${lib} ${main} ${ARG_LIBS})
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      NO_PRETTY_VALUES
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VUV_SHARED_DIR=${VUV_SHARED_DIR};VUV_DATA_DIR=${VUV_DATA_DIR};VUV_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots")
  endforeach()
endfunction()
