# Installs the program the way freedesktop.org desktops find it: the binary,
# a .desktop entry, the icons in the hicolor theme and the AppStream metainfo,
# all under the one application ID that data/ names its files by.

include(GNUInstallDirs)

# The day the current project version was released; it changes with the version.
set(ORDNARIUM_VERSIONSDATUM 2026-12-22)
# The project has no public home yet; a reserved domain stands in so that the
# metainfo stays complete. Packagers who publish docs/screenshot.png set these.
set(ORDNARIUM_HOMEPAGE "https://ordnarium.example.org/" CACHE STRING "Project homepage named in the metainfo")
set(ORDNARIUM_BILDER_URL "https://ordnarium.example.org/docs" CACHE STRING
    "Address under which the repository's docs/ folder, with screenshot.png, is published")

set(ORDNARIUM_DESKTOP_DATEI "${PROJECT_BINARY_DIR}/data/${ORDNARIUM_ID}.desktop")
set(ORDNARIUM_METAINFO_DATEI "${PROJECT_BINARY_DIR}/data/${ORDNARIUM_ID}.metainfo.xml")
configure_file(data/${ORDNARIUM_ID}.desktop.in "${ORDNARIUM_DESKTOP_DATEI}" @ONLY)
configure_file(data/${ORDNARIUM_ID}.metainfo.xml.in "${ORDNARIUM_METAINFO_DATEI}" @ONLY)

install(TARGETS ordnarium RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${ORDNARIUM_DESKTOP_DATEI}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${ORDNARIUM_METAINFO_DATEI}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The type of an own algorithm's file, which the entry opens.
install(FILES data/${ORDNARIUM_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${ORDNARIUM_ID}.xml)
install(DIRECTORY data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# Named as Debian expects it; elsewhere the name still says what it is.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${ORDNARIUM_PROGRAMM} RENAME copyright)
# The shipped examples as files a class can open and change.
install(DIRECTORY data/ablauf/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${ORDNARIUM_PROGRAMM}/ablauf
    FILES_MATCHING PATTERN "*.ablauf")
