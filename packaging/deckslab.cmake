# The Debian package (scripts/package.sh): the two programs, the desktop entry
# and icons, the manual pages, the sample table, and the files Debian asks of
# every package. Depends are computed from the binaries by dpkg-shlibdeps,
# plus a font that has the window's Chinese characters.
include(GNUInstallDirs)

# Files compressed as Debian installs them: -n stores no name or time stamp,
# so the package is reproducible.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(deckslab_gzip source compressed)
  add_custom_command(OUTPUT ${compressed}
    COMMAND sh -c "\"$1\" -9n -c \"$2\" > \"$3\"" sh ${GZIP_PROGRAM} ${source} ${compressed}
    DEPENDS ${source} VERBATIM)
endfunction()

set(compressed_pages)
foreach(page deckslab.1 deckslab-report.1)
  deckslab_gzip(${PROJECT_SOURCE_DIR}/man/${page} ${PROJECT_BINARY_DIR}/${page}.gz)
  list(APPEND compressed_pages ${PROJECT_BINARY_DIR}/${page}.gz)
endforeach()
set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
deckslab_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog})
add_custom_target(compressed_documents ALL DEPENDS ${compressed_pages} ${changelog})

install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog} ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME deckslab)
set(CPACK_PACKAGE_VENDOR "deckslab developers")
set(CPACK_PACKAGE_CONTACT "deckslab developers <packaging@deckslab.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DECKSLAB_MAKER_URL}")
# The synopsis, then the long description; CPack indents each line and turns
# the empty line into the paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "design check of composite floor slabs on steel decking
deckslab checks a composite floor slab, concrete cast on trapezoidal
profiled steel decking and simply supported over one span, and writes a
Chinese calculation sheet: the deck alone in the construction stage
(bending, deflection) and the composite slab in use (plastic bending
capacity, elastic stresses, long-term deflection), every failed check
marked.

The package holds the window, with a profile table of deck models to pick
from, and deckslab-report, the same calculation for scripts.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's texts are Chinese; without a CJK font they show as boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
# Arial's metric twin, and Qt's Chinese texts for the standard menus and buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n, xdg-utils")
include(CPack)
