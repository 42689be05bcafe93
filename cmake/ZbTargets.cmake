# Helpers that give every subsystem the same shape.
#
# zb_engine_library(NAME DIR LIBS...)  - the engine of a subsystem: every .cpp under DIR except
#                                        the ui/ subfolder; may use QtCore and QtGui, never QtWidgets.
# zb_ui_library(NAME DIR LIBS...)      - the windows of a subsystem: every .cpp under DIR/ui;
#                                        forms/*.ui are compiled by AUTOUIC.
# zb_warnings(TARGET)                  - the project's warning flags.

function(zb_warnings target)
  # -Werror=switch: a switch over an enum without a default names every value it misses, so a
  # new column (ColumnId) does not build until each of its table entries exists.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Werror=switch)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                               QT_NO_CAST_FROM_BYTEARRAY)
endfunction()

function(zb_engine_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER sources EXCLUDE REGEX "${dir}/ui/")
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    # Nothing to compile: no precompiled header to load for it.
    set_source_files_properties(${sources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                                                      SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  zb_warnings(${name})
  zb_precompiled_headers(${name} engine)
endfunction()

function(zb_ui_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/ui/*.cpp ${dir}/ui/*.h)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    # Nothing to compile: no precompiled header to load for it.
    set_source_files_properties(${sources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                                                      SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON
                        AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/forms)
  zb_warnings(${name})
  zb_precompiled_headers(${name} ui)
endfunction()
