# Installing the game the way a Linux distribution lays out a game, and the Debian package built from that.
# The folders of Debian's games layout (HEX_INSTALL_*) are set in the top-level CMakeLists.txt: the program
# looks for its manual from its own place.

# One text for the menu entry's comment, the AppStream summary and description and the package description:
# its first line is the summary, the paragraphs after it the description (kept within Debian's line width).
file(READ ${CMAKE_SOURCE_DIR}/data/desktop/description.txt hex_text)
string(REGEX REPLACE "\n+$" "" hex_text "${hex_text}")
string(FIND "${hex_text}" "\n" hex_first_break)
string(SUBSTRING "${hex_text}" 0 ${hex_first_break} HEX_SUMMARY)
math(EXPR hex_rest_start "${hex_first_break} + 1")
string(SUBSTRING "${hex_text}" ${hex_rest_start} -1 HEX_DESCRIPTION)
string(STRIP "${HEX_DESCRIPTION}" HEX_DESCRIPTION)
string(REPLACE "&" "&amp;" hex_xml "${HEX_DESCRIPTION}")
string(REPLACE "<" "&lt;" hex_xml "${hex_xml}")
string(REGEX REPLACE "\n\n+" "</p>\n    <p>" hex_xml "${hex_xml}")
set(HEX_DESCRIPTION_XML "    <p>${hex_xml}</p>")

set(hex_desktop ${CMAKE_BINARY_DIR}/desktop)
configure_file(data/desktop/hexorbia.desktop.in ${hex_desktop}/${HEX_APP_ID}.desktop @ONLY)
configure_file(data/desktop/hexorbia.metainfo.xml.in ${hex_desktop}/${HEX_APP_ID}.metainfo.xml @ONLY)
configure_file(data/desktop/hexorbia.6 ${hex_desktop}/hexorbia.6 @ONLY)
configure_file(data/desktop/copyright ${hex_desktop}/copyright COPYONLY)
configure_file(data/desktop/changelog.in ${hex_desktop}/changelog @ONLY)
# Manual pages and the changelog are installed compressed, and reproducibly (no name, no time).
foreach(page hexorbia.6 changelog)
  add_custom_command(OUTPUT ${hex_desktop}/${page}.gz
    COMMAND gzip -9nc ${hex_desktop}/${page} > ${hex_desktop}/${page}.gz
    DEPENDS ${hex_desktop}/${page} VERBATIM)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${hex_desktop}/hexorbia.6.gz ${hex_desktop}/changelog.gz)

if(TARGET hexorbia)
  install(TARGETS hexorbia RUNTIME DESTINATION ${HEX_INSTALL_GAMESDIR})
endif()
install(DIRECTORY ${HEX_DATA_DIR}/ DESTINATION ${HEX_INSTALL_GAMEDATADIR}
        PATTERN "*.tmp*" EXCLUDE)
install(FILES ${hex_desktop}/${HEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${hex_desktop}/${HEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${hex_desktop}/hexorbia.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${hex_desktop}/copyright ${hex_desktop}/changelog.gz DESTINATION ${HEX_INSTALL_DOCDIR})
# The player's manual: whatever pages the docs folder holds.
file(GLOB hex_manual CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.html)
if(hex_manual)
  install(FILES ${hex_manual} DESTINATION ${HEX_INSTALL_DOCDIR})
endif()
# Icons drawn by the asset generator, at the icon theme's sizes and as a scalable picture.
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${HEX_DATA_DIR}/icons/hexorbia-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${HEX_APP_ID}.png)
endforeach()
install(FILES ${HEX_DATA_DIR}/icons/hexorbia.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${HEX_APP_ID}.svg)

# `make package`: a Debian package of the same files, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hexorbia)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Hexorbia developers <games@hexorbia.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${HEX_SUMMARY}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${HEX_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://hexorbia.org/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
