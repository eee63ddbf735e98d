# One place for the flags every target of ours shares: warnings, and the sanitizers of the debug preset.
add_library(mosaic_flags INTERFACE)
target_compile_options(mosaic_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                       -Wno-missing-field-initializers)
if(MOSAIC_WERROR)
  target_compile_options(mosaic_flags INTERFACE -Werror)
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
