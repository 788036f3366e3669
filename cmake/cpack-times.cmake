# SPDX-License-Identifier: MIT
# Run by cpack once the files to package are staged, before they are
# archived: every staged file and folder takes the date SOURCE_DATE_EPOCH
# gives, so that the zip and the installer, which record dates, come out
# the same from every build. (The DEB generator does this by itself.)
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND staged "${CPACK_TEMPORARY_DIRECTORY}")
if(staged)
  execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
endif()
