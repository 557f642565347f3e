# Checking builds. Each goes into a build folder of its own:
#   -DZENTREL_SANITIZE=ON  the whole suite under AddressSanitizer and
#                          UndefinedBehaviorSanitizer; any finding stops the
#                          program, so its test fails.
#   -DZENTREL_FUZZ=ON      the same, built with clang and instrumented for
#                          libFuzzer, plus the fuzz targets in fuzz/.
# Leak reports from system libraries are silenced by tests/lsan.supp, which
# scripts/test.sh and scripts/fuzz.sh hand to the sanitizer runtime.
option(ZENTREL_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZENTREL_FUZZ "Build the libFuzzer targets (clang; implies ZENTREL_SANITIZE)" OFF)

if(ZENTREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZENTREL_FUZZ needs clang: configure a fresh build folder with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(ZENTREL_SANITIZE ON)
  # The coverage feedback libFuzzer steers by goes only into the fuzz targets
  # and the libraries they link (fuzz/CMakeLists.txt): windows and tests need
  # none of it.
endif()

if(ZENTREL_SANITIZE)
  # Light optimisation keeps instrumented programs quick; line tables are all
  # a report needs to name file and line.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
  else()
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()
