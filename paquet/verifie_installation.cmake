# Installs the build in CONSTRUCTION into the folder STAGING, then checks that
# every file is in its freedesktop place and valid: the menu entry with
# desktop-file-validate, the metainfo with appstreamcli (offline), the icon as
# the menu entry names it, and the installed batch program running.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${STAGING})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${CONSTRUCTION} --prefix ${STAGING}
  RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${sortie}")
endif()

set(bureau ${STAGING}/share/applications/${ID}.desktop)
set(metainfo ${STAGING}/share/metainfo/${ID}.metainfo.xml)
set(icone ${STAGING}/share/icons/hicolor/scalable/apps/${ID}.svg)
foreach(f ${STAGING}/bin/korvane ${STAGING}/bin/korvane-batch ${bureau} ${metainfo} ${icone})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# Hints (such as two main categories, which the entry has on purpose) are not
# failures; errors and warnings are.
execute_process(COMMAND desktop-file-validate ${bureau} RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT r EQUAL 0 OR sortie MATCHES "error:|warning:")
  message(FATAL_ERROR "desktop-file-validate ${bureau}:\n${sortie}")
endif()
# Anything above pedantic fails; validate-tree also checks that the metainfo's
# launchable names the installed menu entry.
foreach(commande "validate;${metainfo}" "validate-tree;${STAGING}")
  execute_process(COMMAND appstreamcli ${commande} --no-net --strict RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "appstreamcli ${commande}:\n${sortie}")
  endif()
endforeach()

# The entry's icon and program are the ones installed.
file(STRINGS ${bureau} lignes)
if(NOT "Icon=${ID}" IN_LIST lignes OR NOT "TryExec=korvane" IN_LIST lignes OR NOT "Name=Korvane" IN_LIST lignes)
  message(FATAL_ERROR "${bureau} does not name Korvane, its program and its icon:\n${lignes}")
endif()
file(READ ${icone} svg)
if(NOT svg MATCHES "<svg[^>]*viewBox=")
  message(FATAL_ERROR "${icone} is not a scalable SVG picture")
endif()

execute_process(COMMAND ${STAGING}/bin/korvane-batch --help RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "the installed korvane-batch --help failed (${r}):\n${sortie}")
endif()

# The chart's library is QCustomPlot, from the package the .deb then depends
# on; Qt Charts is no longer linked.
execute_process(COMMAND ldd ${STAGING}/bin/korvane RESULT_VARIABLE r OUTPUT_VARIABLE liens ERROR_VARIABLE liens)
if(NOT r EQUAL 0 OR liens MATCHES "libQt6Charts" OR NOT liens MATCHES "libQCustomPlotQt6\\.so\\.2\\.1 => ([^ ]+)")
  message(FATAL_ERROR "korvane's libraries:\n${liens}")
endif()
# /lib is /usr/lib on a merged system, where dpkg knows the files.
file(REAL_PATH ${CMAKE_MATCH_1} bibliotheque)
execute_process(COMMAND dpkg -S ${bibliotheque} RESULT_VARIABLE r OUTPUT_VARIABLE paquet ERROR_VARIABLE paquet)
if(NOT paquet MATCHES "^libqcustomplot2\\.1-qt6:")
  message(FATAL_ERROR "QCustomPlot from an unexpected package: ${paquet}")
endif()
