# Every file of a logger folder includes only headers of its own folder and
# of the folders below it: the locator maths knows nothing of the session,
# the session nothing of the GPS, the serial port or the transverter. Run by
# CTest as LayerCheck.IncludesPointDown (cmake -DROOT=<source> -P this file).

# below_<folder>: the logger folders its files may include besides formats/ and platform/
cmake_minimum_required(VERSION 3.20)

set(below_grid grid)
set(below_core grid core)
set(below_gps grid core gps)
set(below_transverter grid core transverter)
set(below_wsjtx grid core transverter wsjtx)
set(below_rig grid core transverter rig)
set(below_sharing grid core gps keying voice sharing)
# Headers of outside libraries kept out of a folder: the GPS daemon's client
# and the serial port belong to the GPS alone.
set(foreign_grid "<gps.h>" "<QSerialPort")
set(foreign_core "<gps.h>" "<QSerialPort" "<hamlib/" "<QUdpSocket")
set(foreign_transverter "<hamlib/" "<QUdpSocket")

set(failures "")
foreach(folder grid core gps transverter wsjtx rig sharing)
  file(GLOB files ${ROOT}/logger/${folder}/*.h ${ROOT}/logger/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include ")
    foreach(line IN LISTS includes)
      if(line MATCHES "^#include \"logger/([a-z_]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST below_${folder})
          string(APPEND failures "  ${file}: ${line}\n")
        endif()
      endif()
      foreach(foreign IN LISTS foreign_${folder})
        string(FIND "${line}" "${foreign}" at)
        if(at GREATER -1)
          string(APPEND failures "  ${file}: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes pointing up a layer:\n${failures}")
endif()
message(STATUS "Every include of the layered logger folders points down.")
