# The game's version is the newest entry of debian/changelog: the package,
# --version and the software centre's list of releases all take it from there.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog PENNY_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT PENNY_CHANGELOG_TOP MATCHES "^pennyworks \\(([^)]+)\\)")
  message(FATAL_ERROR "debian/changelog: its first line names no version: ${PENNY_CHANGELOG_TOP}")
endif()
set(PENNY_VERSION ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
