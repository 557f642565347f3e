# The command line starts without Qt Gui, Widgets and Print Support: every
# command but the printing runs on QtCore, and the printing module is
# opened only by `zentrel print` (platform/print_module.h). Run by CTest as
# LayerCheck.CommandLineLinksQtCoreOnly (cmake -DPROGRAM=<file> -P this file);
# ldd lists what the loader maps at start, the libraries' own needs included.
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE loaded RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "libQt6(Widgets|Gui|PrintSupport|OpenGL|XcbQpa)[^ \t\n]*" unwanted "${loaded}")
if(unwanted)
  list(REMOVE_DUPLICATES unwanted)
  message(FATAL_ERROR "${PROGRAM} loads at start: ${unwanted}")
endif()
if(NOT loaded MATCHES "libQt6Core")
  message(FATAL_ERROR "ldd ${PROGRAM} names no libQt6Core: not the program this check expects")
endif()
message(STATUS "${PROGRAM} loads no Qt Gui, Widgets or Print Support at start")
