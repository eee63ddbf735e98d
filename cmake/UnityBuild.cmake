# Compiles each target's sources in batches, one translation unit per batch. Most of a file's compile time in
# the sanitizer build is spent on the headers and templates it shares with its neighbours (JSON, gtest, glm,
# the standard library); a batch pays for them once, which roughly halves the CPU time of a clean build.
# Targets pick this up by being created after this file is included: nothing per target is needed.
# What it asks of the code: names at file scope in an anonymous namespace (or `static`) must be unique within
# a library, test program or benchmark, since a batch sees several files at once.
option(MOSAIC_UNITY_BUILD "Compile each target's sources in batches (a faster clean build)" ON)
set(MOSAIC_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per batch when MOSAIC_UNITY_BUILD is on")
if(MOSAIC_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${MOSAIC_UNITY_BATCH_SIZE})
endif()
# GCC takes a batched source file for a header and warns of every coroutine frame or type that holds a type
# from its anonymous namespace (-Wsubobject-linkage); in a batch that is no fault.
if(MOSAIC_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(mosaic_flags INTERFACE -Wno-subobject-linkage)
endif()
