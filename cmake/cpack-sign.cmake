# SPDX-License-Identifier: MIT
# Run by cpack once the files to package are staged, before their dates are
# set: with the certificate the environment names (scripts/authenticode.sh),
# the Windows program is signed, so that the installer and the zip both
# carry the signed program. Without it, nothing changes.
if(DEFINED ENV{RODID_AUTHENTICODE_P12})
  file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*rodid-qtx.exe")
  foreach(program IN LISTS programs)
    execute_process(COMMAND ${CPACK_RODID_SOURCE_DIR}/scripts/authenticode.sh sign ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
