# No test writes into the source tree: a test's output goes to a folder of
# its own (tests/support/temp_folder.h), never beside the sources, where it
# would be committed by mistake. CTest lists every file of the tree with a
# hash of its contents before the tests (SourceTree.ListedBeforeTheTests)
# and compares after them (SourceTree.UnchangedByTheTests):
#   cmake -DMODE=record|compare -DROOT=<source> -DBINARY=<build> -DSNAPSHOT=<file> -P this file
# Build folders (build*/ and the one given), .git and the run script's
# demo-run/ are left out.
cmake_minimum_required(VERSION 3.20)

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/* ${ROOT}/.[!.]*)
get_filename_component(binary ${BINARY} REALPATH)
set(listing "")
foreach(entry IN LISTS entries)
  get_filename_component(real ${ROOT}/${entry} REALPATH)
  if(entry MATCHES "^(build.*|\\.git|demo-run)$" OR real STREQUAL binary)
    continue()
  endif()
  if(IS_DIRECTORY ${ROOT}/${entry} AND NOT IS_SYMLINK ${ROOT}/${entry})
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/${entry}/*)
  else()
    set(files ${entry})
  endif()
  foreach(file IN LISTS files)
    if(IS_SYMLINK ${ROOT}/${file})
      file(READ_SYMLINK ${ROOT}/${file} sum)
      set(sum "link:${sum}")
    else()
      file(MD5 ${ROOT}/${file} sum)
    endif()
    string(APPEND listing "${sum} ${file}\n")
  endforeach()
endforeach()

if(MODE STREQUAL "record")
  file(WRITE ${SNAPSHOT} "${listing}")
  string(REGEX MATCHALL "\n" lines "${listing}")
  list(LENGTH lines count)
  message(STATUS "${count} files of ${ROOT} listed")
  return()
endif()

if(NOT EXISTS ${SNAPSHOT})
  message(FATAL_ERROR "no listing ${SNAPSHOT} from before the tests")
endif()
file(READ ${SNAPSHOT} before)
if(NOT before STREQUAL listing)
  string(REPLACE "\n" ";" old "${before}")
  string(REPLACE "\n" ";" new "${listing}")
  set(added ${new})
  list(REMOVE_ITEM added ${old})
  set(gone ${old})
  list(REMOVE_ITEM gone ${new})
  list(JOIN added "\n  " added)
  list(JOIN gone "\n  " gone)
  message(FATAL_ERROR "The source tree changed while the tests ran (a test that writes beside the sources, "
    "or an edit made meanwhile):\nnow:\n  ${added}\nbefore:\n  ${gone}")
endif()
message(STATUS "The source tree is as it was before the tests")
