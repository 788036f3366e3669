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
  if(TARGET Gui)
    set_property(TARGET Gui PROPERTY UNITY_BUILD ON)
    get_target_property(dir Gui SOURCE_DIR)
    get_target_property(alone Gui SOURCES)
    list(TRANSFORM alone PREPEND "${dir}/" REGEX "^[^/]")
    list(FILTER alone INCLUDE REGEX "/(windows/|rhi/qrhid3d)|_win\\.cpp$|D3D12MemoryAllocator")
    set_source_files_properties(${alone} TARGET_DIRECTORY Gui
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(TARGET BundledHarfbuzz)
    set_property(TARGET BundledHarfbuzz PROPERTY UNITY_BUILD ON)
    get_target_property(dir BundledHarfbuzz SOURCE_DIR)
    get_target_property(sources BundledHarfbuzz SOURCES)
    list(TRANSFORM sources PREPEND "${dir}/" REGEX "^[^/]")
    list(FILTER sources EXCLUDE REGEX "/hb-subset[^/]*$")
    set_source_files_properties(${sources} TARGET_DIRECTORY BundledHarfbuzz
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION OFF)
  endif()
endfunction()
