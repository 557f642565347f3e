# Settings every target shares: language level, warnings, Qt connection hygiene.
add_library(zentrel_common INTERFACE)
target_compile_features(zentrel_common INTERFACE cxx_std_20)
target_compile_options(zentrel_common INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(ZENTREL_WERROR)
  target_compile_options(zentrel_common INTERFACE -Werror)
endif()
# GCC 12 at -O2 sees overlapping copies in std::string assignments that
# cannot overlap (its bug 105329): a false -Wrestrict, silenced there only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(zentrel_common INTERFACE -Wno-restrict)
endif()
# Q_SIGNALS, Q_SLOTS and Q_EMIT only: "signals", "slots" and "emit" stay
# ordinary names.
target_compile_definitions(zentrel_common INTERFACE
  QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS)
# The one version of the suite (project() in the top CMakeLists.txt), read
# through platform/version.h.
target_compile_definitions(zentrel_common INTERFACE ZENTREL_VERSION="${PROJECT_VERSION}")

# Test programs and their support are built for compiling fast, not running
# fast: no optimisation and line tables only (file and line in a failure or a
# sanitizer report). They are a third of the build.
function(zentrel_test_build_options target)
  target_compile_options(${target} PRIVATE -O0 -g1)
endfunction()
target_include_directories(zentrel_common INTERFACE ${PROJECT_SOURCE_DIR})

# A subsystem folder holds its logic and its windows side by side. Windows are
# the files named *_window.cpp or *_panel.cpp; they go into a separate library
# that may use QtWidgets, while the logic library links QtCore only, so a stray
# widget include in logic fails to link.
function(zentrel_subsystem name)
  cmake_parse_arguments(ARG "" "" "LOGIC_LIBS;WINDOW_LIBS" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A program folder keeps its main.cpp beside its logic; it is no part of either library.
  list(FILTER all_sources EXCLUDE REGEX "/main\\.cpp$")
  set(logic_sources)
  set(window_sources)
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_(window|panel)\\.cpp$")
      list(APPEND window_sources ${src})
    else()
      list(APPEND logic_sources ${src})
    endif()
  endforeach()
  add_library(${name} STATIC ${logic_sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PUBLIC zentrel_common Qt6::Core ${ARG_LOGIC_LIBS})
  if(window_sources)
    add_library(${name}_windows STATIC ${window_sources})
    set_target_properties(${name}_windows PROPERTIES AUTOMOC ON)
    target_link_libraries(${name}_windows PUBLIC ${name} Qt6::Widgets ${ARG_WINDOW_LIBS})
  endif()
endfunction()

# A library the target opens by name at run time (platform/shared_library.h)
# instead of linking it, so the programs start without it: the target
# compiles against the headers pkg-config found under `prefix`, and the
# shared-object name of `library` reaches the code as the macro `define`.
# The library's file is left in the cache as ${define}_LIBRARY, for the
# package's dependencies.
function(zentrel_open_at_run_time target prefix library define)
  target_include_directories(${target} PRIVATE ${${prefix}_INCLUDE_DIRS})
  find_library(${define}_LIBRARY NAMES ${library} HINTS ${${prefix}_LIBRARY_DIRS} REQUIRED)
  get_filename_component(real ${${define}_LIBRARY} REALPATH)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${real} OUTPUT_VARIABLE headers ERROR_QUIET)
  if(NOT headers MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "no shared-object name in ${real}")
  endif()
  message(STATUS "${library} is opened at run time as ${CMAKE_MATCH_1}")
  target_compile_definitions(${target} PRIVATE ${define}="${CMAKE_MATCH_1}")
endfunction()
