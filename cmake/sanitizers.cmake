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
  # Every library gets the coverage feedback libFuzzer steers by; only the
  # fuzz targets link libFuzzer's main().
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(ZENTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()
