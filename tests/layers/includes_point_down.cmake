# Every file of a logger folder and of a companion program includes only
# headers of its own folder and of the folders below it: the locator maths
# knows nothing of the session, the session nothing of the GPS, the serial
# port or the transverter. Logic never includes a window's header. Run by
# CTest as LayerCheck.IncludesPointDown (cmake -DROOT=<source> -P this file).
#
# Folders are found, not listed: every folder of logger/ with sources, and
# the companions, must have a line below (a new folder without one fails
# the check until its place in the layers is written down).
cmake_minimum_required(VERSION 3.20)

# below_<folder>: the folders its files may include besides formats/ and
# platform/ (logger folders by name, companions as "companion/<name>");
# windows_<folder>: what its windows (*_window, *_panel) may include besides.
set(below_grid grid)
set(below_core grid core)
set(below_gps grid core gps)
set(below_transverter grid core transverter)
set(below_keying grid core keying)
set(windows_keying reports)
set(below_voice grid core keying voice)
set(below_reports grid core reports)
set(below_maps grid core transverter maps)
set(windows_maps reports)
set(below_rig grid core transverter rig)
set(below_wsjtx grid core transverter wsjtx)
set(below_road grid core gps road)
set(windows_road maps)
set(below_sharing grid core gps keying voice sharing)
set(logic_folders grid core gps transverter keying voice reports maps rig wsjtx road sharing)
# The running logger without windows owns every subsystem's session.
set(below_app ${logic_folders} app)
# The command line runs the same logic, the running logger and the
# companions' logic.
set(below_cli ${logic_folders} app cli companion/gravlin companion/horalix companion/tarnwick companion/ifdial)
# logger/ itself: the main window and main.cpp, over every subsystem.
set(below_logger ${logic_folders} app)
# The companions meet the logger only through the files of the logging
# folder.
foreach(companion ifdial gravlin tarnwick horalix)
  set(below_companion/${companion} companion/${companion})
endforeach()

# Headers of outside libraries kept in the one folder that wraps them: the
# GPS daemon's client and the serial port in gps, Hamlib in rig, the UDP
# socket in wsjtx, the border data's reader in maps.
set(owned_headers "<gps.h>=gps" "<QSerialPort=gps" "<hamlib/=rig" "<QUdpSocket=wsjtx" "<netcdf.h>=maps")

# The folders, each with its files.
set(folders logger)
set(files_logger)
file(GLOB top_files ${ROOT}/logger/*.h ${ROOT}/logger/*.cpp)
list(APPEND files_logger ${top_files})
file(GLOB entries LIST_DIRECTORIES true ${ROOT}/logger/*)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${entry})
    get_filename_component(name ${entry} NAME)
    file(GLOB_RECURSE sources ${entry}/*.h ${entry}/*.cpp)
    if(sources)
      list(APPEND folders ${name})
      set(files_${name} ${sources})
    endif()
  endif()
endforeach()
foreach(companion ifdial gravlin tarnwick horalix)
  file(GLOB_RECURSE sources ${ROOT}/${companion}/*.h ${ROOT}/${companion}/*.cpp)
  if(sources)
    list(APPEND folders companion/${companion})
    set(files_companion/${companion} ${sources})
  endif()
endforeach()

# A probe file taken as one of a folder's (-DEXTRA=<file> -DEXTRA_FOLDER=<folder>)
# shows that the check can fail.
if(EXTRA)
  list(APPEND files_${EXTRA_FOLDER} ${EXTRA})
endif()

set(failures "")
set(checked 0)
foreach(folder IN LISTS folders)
  if(NOT DEFINED below_${folder})
    string(APPEND failures "  ${folder}: no place in the layers; give it a below_${folder} line in this check\n")
    continue()
  endif()
  foreach(file IN LISTS files_${folder})
    math(EXPR checked "${checked} + 1")
    get_filename_component(base ${file} NAME_WE)
    set(window FALSE)
    if(base MATCHES "_(window|panel)$" OR base STREQUAL "main")
      set(window TRUE)
    endif()
    set(allowed ${below_${folder}})
    if(window)
      list(APPEND allowed ${windows_${folder}})
    endif()
    file(STRINGS ${file} includes REGEX "^#include ")
    foreach(line IN LISTS includes)
      set(target "")
      if(line MATCHES "^#include \"logger/([a-z_]+)/")
        set(target ${CMAKE_MATCH_1})
      elseif(line MATCHES "^#include \"(ifdial|gravlin|tarnwick|horalix)/")
        set(target companion/${CMAKE_MATCH_1})
      endif()
      if(target AND NOT target IN_LIST allowed)
        string(APPEND failures "  ${file}: ${line}\n")
      endif()
      if(NOT window AND line MATCHES "^#include \"[^\"]*_(window|panel)\\.h\"")
        string(APPEND failures "  ${file}: ${line} (a window's header in logic)\n")
      endif()
      foreach(owned IN LISTS owned_headers)
        string(REPLACE "=" ";" owned "${owned}")
        list(GET owned 0 header)
        list(GET owned 1 owner)
        string(FIND "${line}" "${header}" at)
        if(at GREATER -1 AND NOT folder STREQUAL owner)
          string(APPEND failures "  ${file}: ${line} (belongs to ${owner})\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes pointing up a layer:\n${failures}")
endif()
list(LENGTH folders count)
message(STATUS "Every include of the ${checked} files of ${count} folders points down.")
