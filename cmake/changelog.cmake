# SPDX-License-Identifier: MIT
# CHANGELOG.md, the one source of the changes users notice: a version is a
# line "## VERSION (YYYY-MM-DD)", newest first, each change a line "- TEXT"
# wrapped with two spaces. From it come the Debian package's changelog and
# the AppStream metainfo's releases, so that the three agree.

# rodid_changelog_date(OUT): the newest version's date, YYYY-MM-DD.
function(rodid_changelog_date out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md heading REGEX "^## [^ ]+ \\([0-9-]+\\)$"
       LIMIT_COUNT 1)
  if(NOT heading MATCHES "\\(([0-9]+-[0-9]+-[0-9]+)\\)$")
    message(FATAL_ERROR "CHANGELOG.md: no \"## VERSION (YYYY-MM-DD)\" line")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# rodid_changelog(DEBIAN_FILE RELEASES_VAR): writes the Debian changelog
# (each version as DEBIAN_REVISION says, for DEBIAN_SUITE, signed by
# MAINTAINER, dated noon UTC) and sets RELEASES_VAR to the metainfo's
# <release> elements. Reads CPACK_DEBIAN_PACKAGE_RELEASE (may be empty),
# RODID_DEBIAN_SUITE and RODID_MAINTAINER.
function(rodid_changelog debian_file releases_var)
  file(READ ${PROJECT_SOURCE_DIR}/CHANGELOG.md text)
  # One list item per line; the list's own separators kept out of the text.
  string(REPLACE ";" "__rodid_semicolon__" text "${text}")
  string(REPLACE "[" "__rodid_open__" text "${text}")
  string(REPLACE "]" "__rodid_close__" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(debian "")
  set(releases "")
  set(version "")
  set(item "")
  # Ends the item read so far, and with END the version too.
  macro(flush_item)
    if(NOT item STREQUAL "")
      string(REPLACE "\n" "\n    " wrapped "${item}")
      string(APPEND debian "  * ${wrapped}\n")
      string(REPLACE "\n" " " flat "${item}")
      string(REPLACE "&" "&amp;" flat "${flat}")
      string(REPLACE "<" "&lt;" flat "${flat}")
      string(REPLACE ">" "&gt;" flat "${flat}")
      string(APPEND releases "          <li>${flat}</li>\n")
      set(item "")
    endif()
  endmacro()
  macro(flush_version)
    flush_item()
    if(NOT version STREQUAL "")
      execute_process(COMMAND date -u -R -d "${date} 12:00:00 UTC" OUTPUT_VARIABLE signed
                      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      string(APPEND debian "\n -- ${RODID_MAINTAINER}  ${signed}\n")
      string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
    endif()
  endmacro()

  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
      flush_version()
      set(version ${CMAKE_MATCH_1})
      set(date ${CMAKE_MATCH_2})
      set(debian_version ${version})
      if(CPACK_DEBIAN_PACKAGE_RELEASE)
        set(debian_version ${version}-${CPACK_DEBIAN_PACKAGE_RELEASE})
      endif()
      if(NOT debian STREQUAL "")
        string(APPEND debian "\n")
      endif()
      string(APPEND debian "rodid-qtx (${debian_version}) ${RODID_DEBIAN_SUITE}; urgency=medium\n\n")
      string(APPEND releases "    <release version=\"${version}\" date=\"${date}\">\n"
                             "      <description>\n        <ul>\n")
    elseif(NOT version STREQUAL "" AND line MATCHES "^- (.*)$")
      flush_item()
      set(item "${CMAKE_MATCH_1}")
    elseif(NOT item STREQUAL "" AND line MATCHES "^  (.*)$")
      string(APPEND item "\n${CMAKE_MATCH_1}")
    endif()
  endforeach()
  flush_version()

  foreach(var debian releases)
    string(REPLACE "__rodid_semicolon__" ";" ${var} "${${var}}")
    string(REPLACE "__rodid_open__" "[" ${var} "${${var}}")
    string(REPLACE "__rodid_close__" "]" ${var} "${${var}}")
  endforeach()
  file(CONFIGURE OUTPUT ${debian_file} CONTENT "${debian}" @ONLY)
  set(${releases_var} "${releases}" PARENT_SCOPE)
endfunction()
