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
# The menu entry and the AppStream file carry every language's words from the game's catalogues (msgfmt merges
# the translations of Name, GenericName, Comment and Keywords, and of the summary and description).
set(hex_translated ${hex_desktop}/translated)
add_custom_command(OUTPUT ${hex_translated}/${HEX_APP_ID}.desktop ${hex_translated}/${HEX_APP_ID}.metainfo.xml
  COMMAND ${CMAKE_COMMAND} -E make_directory ${hex_translated}
  COMMAND ${HEX_MSGFMT} --desktop --template=${hex_desktop}/${HEX_APP_ID}.desktop -d ${CMAKE_SOURCE_DIR}/po
          -o ${hex_translated}/${HEX_APP_ID}.desktop
  COMMAND ${HEX_MSGFMT} --xml --template=${hex_desktop}/${HEX_APP_ID}.metainfo.xml -d ${CMAKE_SOURCE_DIR}/po
          -o ${hex_translated}/${HEX_APP_ID}.metainfo.xml
  DEPENDS ${hex_desktop}/${HEX_APP_ID}.desktop ${hex_desktop}/${HEX_APP_ID}.metainfo.xml ${HEX_CATALOGUE_FILES}
          ${CMAKE_SOURCE_DIR}/po/LINGUAS
  VERBATIM)
# The translated manual pages: po4a's output with the version put in, compressed.
set(hex_man_pages "")
foreach(language ${HEX_LANGUAGES})
  set(page ${hex_desktop}/man/${language}/hexorbia.6)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${hex_desktop}/man/${language}
    COMMAND sed -e s/@PROJECT_VERSION@/${PROJECT_VERSION}/g ${HEX_TRANSLATED_DOCS}/hexorbia.${language}.6 > ${page}
    COMMAND gzip -9nc ${page} > ${page}.gz
    DEPENDS ${HEX_TRANSLATED_DOCS}/hexorbia.${language}.6 VERBATIM)
  list(APPEND hex_man_pages ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man6)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${hex_desktop}/hexorbia.6.gz ${hex_desktop}/changelog.gz
  ${hex_translated}/${HEX_APP_ID}.desktop ${hex_translated}/${HEX_APP_ID}.metainfo.xml ${hex_man_pages})

if(TARGET hexorbia)
  install(TARGETS hexorbia RUNTIME DESTINATION ${HEX_INSTALL_GAMESDIR})
endif()
install(DIRECTORY ${HEX_DATA_DIR}/ DESTINATION ${HEX_INSTALL_GAMEDATADIR}
        PATTERN "*.tmp*" EXCLUDE)
install(FILES ${hex_translated}/${HEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${hex_translated}/${HEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The game's catalogues, where the installed program looks for them (../share/locale from games/).
install(DIRECTORY ${HEX_LOCALE_DIR}/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR})
install(FILES ${hex_desktop}/hexorbia.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${hex_desktop}/copyright ${hex_desktop}/changelog.gz DESTINATION ${HEX_INSTALL_DOCDIR})
# The player's manual: whatever pages the docs folder holds.
file(GLOB hex_manual CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.html)
if(hex_manual)
  install(FILES ${hex_manual} DESTINATION ${HEX_INSTALL_DOCDIR})
endif()
# Its translations, manual.<language>.html, as the build's program finds them too.
foreach(language ${HEX_LANGUAGES})
  install(FILES ${CMAKE_BINARY_DIR}/share/doc/hexorbia/manual.${language}.html DESTINATION ${HEX_INSTALL_DOCDIR})
endforeach()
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
