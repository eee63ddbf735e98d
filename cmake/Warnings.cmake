# One place for the flags every target of ours shares: warnings, and the sanitizers of the debug preset.
add_library(mosaic_flags INTERFACE)
target_compile_options(mosaic_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                       -Wno-missing-field-initializers)
if(MOSAIC_WERROR)
  target_compile_options(mosaic_flags INTERFACE -Werror)
  # GCC 12's optimiser reports an overlapping copy inside std::string's "text" + string (its bug 105329):
  # seen, but not fatal, so that an optimised build with warnings as errors still builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(mosaic_flags INTERFACE -Wno-error=restrict)
  endif()
endif()
if(MOSAIC_SANITIZE)
  target_compile_options(mosaic_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(mosaic_flags INTERFACE -fsanitize=address,undefined)
endif()
if(MOSAIC_FUZZ)
  # Every library is instrumented for the fuzzer's coverage; only the fuzz programs link its main.
  target_compile_options(mosaic_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
target_include_directories(mosaic_flags INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(mosaic_flags INTERFACE MOSAIC_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                           MOSAIC_VERSION="${PROJECT_VERSION}")
