# SPDX-License-Identifier: MIT
# Given to Qt's own build by scripts/windows-qt.sh as
# CMAKE_PROJECT_QtBase_INCLUDE: a unity build of two targets that Qt builds
# file by file, set once every target is defined. Only how the sources are
# grouped into compilations changes, not a line of Qt's source.
# - Gui: Qt leaves it out on Windows for the clashes between its Windows
#   sources (Direct3D 11 and 12, the Windows font code, <comdef.h>'s Font).
#   Those stay file by file, with what Qt itself keeps out; the rest, which
#   Qt builds so on other systems, goes into unity batches.
# - The bundled HarfBuzz: made to be compiled as one file (its own
#   harfbuzz.cc), which Qt does for no bundled library. Its subsetter stays
#   file by file: Qt compiles it without the graph code it calls, and links
#   none of it; in a batch with what Qt uses, it would be linked too.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _rodid_unity_build)

function(_rodid_unity_build)
  if(NOT QT_UNITY_BUILD)
    return()
  endif()
  _rodid_batch(Gui INCLUDE "/(windows/|rhi/qrhid3d)|_win\\.cpp$|D3D12MemoryAllocator" ON)
  _rodid_batch(BundledHarfbuzz EXCLUDE "/hb-subset[^/]*$" OFF)
endfunction()

# _rodid_batch(TARGET INCLUDE|EXCLUDE REGEX ON|OFF): a unity build of
# TARGET, where the sources that list(FILTER) keeps with that mode and
# regex (matched against whole paths) are kept out of the batches (ON) or
# let in (OFF); the others are left as Qt has them.
function(_rodid_batch target mode regex skip)
  if(NOT TARGET ${target})
    return()
  endif()
  set_property(TARGET ${target} PROPERTY UNITY_BUILD ON)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  list(TRANSFORM sources PREPEND "${dir}/" REGEX "^[^/]")
  list(FILTER sources ${mode} REGEX "${regex}")
  set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ${skip})
endfunction()
