# A Debian package of the installed tree. dpkg-shlibdeps computes the library
# dependencies from the binary; what it cannot see is named here: the fonts
# the window asks for by name and Qt's German texts, loaded at start.

set(CPACK_PACKAGE_NAME ${ORDNARIUM_PROGRAMM})
set(CPACK_PACKAGE_VENDOR "Die Ordnarium-Entwickler")
set(CPACK_PACKAGE_CONTACT "Die Ordnarium-Entwickler <ordnarium@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 80 characters, as Debian's tools want them.
set(CPACK_PACKAGE_DESCRIPTION
    "Ordnarium führt die Sortieralgorithmen MinSort, MaxSort, RippleSort,
BubbleSort, InsertionSort und QuickSort an einem Feld ganzer Zahlen vor,
listet und zeichnet jeden Zwischenschritt und zählt Zuweisungen und
Vertauschungen.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${ORDNARIUM_PROGRAMM})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORDNARIUM_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")

include(CPack)
