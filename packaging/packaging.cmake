# Release facts and generated documents for the package.
#
# From packaging/changelog (Debian's format, newest entry first) this sets
#   CRUMBWISE_RELEASE_DATE       the newest entry's date, YYYY-MM-DD (manual pages, metainfo)
#   CRUMBWISE_METAINFO_RELEASES  the AppStream <release> elements, newest first
# and refuses to configure when the newest entry is not the project's version, so the package,
# its changelog and its metainfo always name the same release.

set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog _changelog_lines)
set(CRUMBWISE_METAINFO_RELEASES "")
set(CRUMBWISE_RELEASE_DATE "")
set(_newest_version "")
set(_entry_version "")
foreach(_line IN LISTS _changelog_lines)
  if(_line MATCHES "^crumbwise \\(([^)]+)\\)")
    set(_entry_version "${CMAKE_MATCH_1}")
    if(_newest_version STREQUAL "")
      set(_newest_version "${_entry_version}")
    endif()
  elseif(_line MATCHES "^ -- .*>  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) ")
    set(_day "${CMAKE_MATCH_1}")
    list(FIND _months "${CMAKE_MATCH_2}" _month)
    if(_month LESS 0)
      message(FATAL_ERROR "packaging/changelog: no month in \"${_line}\"")
    endif()
    math(EXPR _month "${_month} + 1")
    string(LENGTH "${_day}" _length)
    if(_length EQUAL 1)
      set(_day "0${_day}")
    endif()
    if(_month LESS 10)
      set(_month "0${_month}")
    endif()
    set(_date "${CMAKE_MATCH_3}-${_month}-${_day}")
    if(CRUMBWISE_RELEASE_DATE STREQUAL "")
      set(CRUMBWISE_RELEASE_DATE "${_date}")
    endif()
    string(APPEND CRUMBWISE_METAINFO_RELEASES "    <release version=\"${_entry_version}\" date=\"${_date}\"/>\n")
  endif()
endforeach()
if(NOT _newest_version STREQUAL PROJECT_VERSION OR CRUMBWISE_RELEASE_DATE STREQUAL "")
  message(FATAL_ERROR "packaging/changelog must start with an entry for ${PROJECT_VERSION} "
                      "(its newest entry is \"${_newest_version}\"): add one when the version changes.")
endif()
string(STRIP "${CRUMBWISE_METAINFO_RELEASES}" CRUMBWISE_METAINFO_RELEASES)

# crumbwise_manual_page(<target>): runs `<target> --manual-page` at build time into <target>.1 and
# <target>.1.gz (compressed as Debian wants, without a time stamp), installed into man1. The
# programs write their pages from what they know, so a page never drifts from its program.
function(crumbwise_manual_page target)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
      sh -c "\"$0\" --manual-page > \"$1\" && gzip -9n -c \"$1\" > \"$1.gz\"" $<TARGET_FILE:${target}> ${page}
    DEPENDS ${target}
    COMMENT "Writing the manual page ${target}(1)"
    VERBATIM)
  add_custom_target(${target}_manual_page ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
