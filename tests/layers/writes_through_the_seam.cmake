# Every change the programs make to a file (a write, a new name, a rename, a
# removal, a cut back, a sync) goes through formats/file_system.h, so the
# power-cut test sees all of them. This fails on any source file that opens
# a file for writing, renames or removes one some other way. Run by CTest as
# LayerCheck.WritesGoThroughTheFileSystemSeam
# (cmake -DROOT=<source> -P this file); -DEXTRA=<files> adds files to check.
cmake_minimum_required(VERSION 3.20)

# Each rule: a name, a regular expression, and the files allowed to match it.
# "::name(" counts only as the global function, not as a member "X::name(".
set(rules
  "C++ file streams|ofstream|std::fstream|basic_fstream|filebuf"
  "C stdio files|fopen[ \t]*\\(|freopen[ \t]*\\("
  "Qt file writers|QSaveFile|QTemporaryFile|WriteOnly|ReadWrite|QIODevice::Append|QIODevice::Truncate"
  "renames|(^|[^A-Za-z0-9_])::rename[ \t]*\\(|std::rename|fs::rename|filesystem::rename|QFile::rename|QDir[^;]*\\.rename[ \t]*\\("
  "removals|(^|[^A-Za-z0-9_])::(unlink|remove|rmdir)[ \t]*\\(|fs::remove|filesystem::remove|remove_all|QFile::remove|QDir[^;]*\\.remove[ \t]*\\(|removeRecursively"
  "writes to descriptors|(^|[^A-Za-z0-9_])::(write|pwrite|ftruncate|truncate|fsync|fdatasync)[ \t]*\\("
  "files made by the file system library|copy_file|create_symlink|create_hard_link|resize_file|fs::permissions|filesystem::permissions"
  "opens for writing|(^|[^A-Za-z0-9_.>])(::)?open[ \t]*\\([^;]*O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)"
  "C file calls|(^|[^A-Za-z0-9_.>:])(rename|unlink|rmdir|truncate|ftruncate|fsync|fdatasync)[ \t]*\\("
  "files written by Qt itself|setOutputFileName|QSettings"
)
# Where each of those is the job: the seam itself; the serial and parallel
# port drivers open devices, not files; the PDF writer hands Qt a temporary
# that commitTemporary syncs and renames through the seam; the per-user
# store is Qt's settings file outside the logging folder.
set(allowed
  "formats/file_system.cpp"
  "formats/file_system.h"
  "platform/serial_key_lines.cpp:opens for writing"
  "platform/parallel_port.cpp:opens for writing"
  "platform/pdf_file.cpp:files written by Qt itself"
  "platform/qt_user_store.cpp:files written by Qt itself"
  "platform/user_store.h:files written by Qt itself"
)

set(files "")
foreach(folder formats platform logger ifdial gravlin tarnwick horalix demo/generator)
  file(GLOB_RECURSE found ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  list(APPEND files ${found})
endforeach()
if(EXTRA)
  list(APPEND files ${EXTRA})
endif()

set(failures "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel ${ROOT} ${file})
  file(READ ${file} whole)
  foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(POP_FRONT parts name)
    string(REPLACE ";" "|" pattern "${parts}")
    # Most files match no rule at all: only those that do are read line by line.
    if(NOT whole MATCHES "${pattern}" OR "${rel}" IN_LIST allowed OR "${rel}:${name}" IN_LIST allowed)
      continue()
    endif()
    file(STRINGS ${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      # Comments say what the code does; only the code counts.
      string(REGEX REPLACE "//.*$" "" code "${line}")
      if(code MATCHES "${pattern}")
        string(APPEND failures "  ${rel}:${number}: ${name}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Files changed outside formats/file_system.h (use the helpers of formats/text_file.h):\n${failures}")
endif()
message(STATUS "Every file write goes through the file-system seam.")
