# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build in CONSTRUCTION into the folder STAGING, then checks that
# every file is in its freedesktop place and valid: the menu entry with
# desktop-file-validate, the metainfo with appstreamcli (offline), the icon as
# the menu entry names it, the study file's type, the entry's command line,
# the licence in its Debian place and in the metainfo, and the installed
# batch program running.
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
set(type_mime ${STAGING}/share/mime/packages/${ID}.xml)
set(copyright ${STAGING}/share/doc/korvane/copyright)
foreach(f ${STAGING}/bin/korvane ${STAGING}/bin/korvane-batch ${bureau} ${metainfo} ${icone} ${type_mime} ${copyright})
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
if(NOT "MimeType=application/x-korvane-etude;" IN_LIST lignes)
  message(FATAL_ERROR "${bureau} does not open the study files:\n${lignes}")
endif()

# The type database built from the installed type knows *.korvane.
# The staging folder is told to be a data folder, so that the tool does not
# warn that it is not one.
execute_process(COMMAND ${CMAKE_COMMAND} -E env "XDG_DATA_DIRS=${STAGING}/share" update-mime-database ${STAGING}/share/mime
  RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
if(NOT r EQUAL 0 OR NOT sortie STREQUAL "")
  message(FATAL_ERROR "update-mime-database:\n${sortie}")
endif()
file(READ ${STAGING}/share/mime/globs2 globs)
if(NOT globs MATCHES "application/x-korvane-etude:\\*\\.korvane")
  message(FATAL_ERROR "the type database has no *.korvane:\n${globs}")
endif()

# The entry as a desktop starts it: a study's relative path still names the
# file from where it was given, while the program starts in the home folder
# (where its preferences live). A stand-in korvane records what it was given.
find_program(gio gio)
if(gio)
  set(essai ${STAGING}/essai_exec)
  file(REMOVE_RECURSE ${essai})
  file(MAKE_DIRECTORY ${essai}/bin ${essai}/maison ${essai}/dossier)
  file(WRITE ${essai}/bin/korvane "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$PWD\" \"$#\" \"$1\" >> ${essai}/trace\n")
  file(CHMOD ${essai}/bin/korvane PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  foreach(argument "exercice 1.korvane" "/ailleurs/x.korvane" "")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${essai}/bin:$ENV{PATH}" "HOME=${essai}/maison"
                            ${gio} launch ${bureau} ${argument}
                    WORKING_DIRECTORY ${essai}/dossier RESULT_VARIABLE r OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
    if(NOT r EQUAL 0)
      message(FATAL_ERROR "gio launch ${bureau} ${argument}:\n${sortie}")
    endif()
  endforeach()
  # gio does not wait for the program.
  foreach(tour RANGE 50)
    if(EXISTS ${essai}/trace)
      file(STRINGS ${essai}/trace trace)
      list(LENGTH trace n)
      if(n EQUAL 3)
        break()
      endif()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
  endforeach()
  set(attendu "${essai}/maison|1|${essai}/dossier/exercice 1.korvane" "${essai}/maison|1|/ailleurs/x.korvane"
              "${essai}/maison|0|")
  # In the order they ended, which gio does not fix.
  list(SORT trace)
  list(SORT attendu)
  if(NOT trace STREQUAL attendu)
    message(FATAL_ERROR "the menu entry started korvane as:\n${trace}\nnot as:\n${attendu}")
  endif()
  # The stand-in is no program: it must not stay in the build where it passes
  # for an installed korvane that starts and ends at once.
  file(REMOVE_RECURSE ${essai})
endif()

file(READ ${icone} svg)
if(NOT svg MATCHES "<svg[^>]*viewBox=")
  message(FATAL_ERROR "${icone} is not a scalable SVG picture")
endif()

# The licence: Debian's machine-readable header, and the same licence as the metainfo's.
file(STRINGS ${copyright} lignes_copyright)
if(NOT lignes_copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
   OR NOT "License: GPL-3+" IN_LIST lignes_copyright)
  message(FATAL_ERROR "${copyright} is not a machine-readable GPL-3+ copyright file:\n${lignes_copyright}")
endif()
file(READ ${metainfo} xml)
if(NOT xml MATCHES "<project_license>GPL-3.0-or-later</project_license>")
  message(FATAL_ERROR "${metainfo} names no project licence GPL-3.0-or-later")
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
