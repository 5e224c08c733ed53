# The player's language. The catalogues po/<language>.po are compiled into share/locale/<language>/LC_MESSAGES/
# beside the build's program, where the installed program finds them too (both look in ../share/locale). The
# template po/hexorbia.pot is what xgettext finds in the sources; tests check it is current and that every
# catalogue translates all of it. The manual and the manual page are translated by po4a from po/docs/.
find_program(HEX_MSGFMT msgfmt REQUIRED)
find_program(HEX_XGETTEXT xgettext REQUIRED)
find_program(HEX_MSGCMP msgcmp REQUIRED)
find_program(HEX_PO4A po4a REQUIRED)

file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS hex_linguas REGEX "^[^#]")
string(REPLACE " " ";" HEX_LANGUAGES "${hex_linguas}")
list(FILTER HEX_LANGUAGES EXCLUDE REGEX "^$")
set(HEX_LOCALE_DIR ${CMAKE_BINARY_DIR}/share/locale)

set(HEX_CATALOGUE_FILES "")
foreach(language ${HEX_LANGUAGES})
  set(mo ${HEX_LOCALE_DIR}/${language}/LC_MESSAGES/hexorbia.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HEX_LOCALE_DIR}/${language}/LC_MESSAGES
    COMMAND ${HEX_MSGFMT} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${language}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po
    COMMENT "Compiling the ${language} catalogue" VERBATIM)
  list(APPEND HEX_CATALOGUE_FILES ${mo})
endforeach()
add_custom_target(catalogues ALL DEPENDS ${HEX_CATALOGUE_FILES})

# The files xgettext reads: every source that may hold a player's text, and the menu entry and AppStream file as
# the build writes them (their English words come from data/desktop/description.txt).
set(HEX_XGETTEXT_ARGS --from-code=UTF-8 --add-comments=TRANSLATORS: --add-location=file
    --package-name=hexorbia --package-version=${PROJECT_VERSION} --msgid-bugs-address=games@hexorbia.org
    --keyword=Tr --keyword=N_ --keyword=TrC:1c,2 --keyword=NC_:1c,2)

# The translated manual (docs/manual.html) and manual page, by po4a from po/docs/<language>.po: a paragraph
# with no translation, or a fuzzy one, stays English.
set(HEX_TRANSLATED_DOCS ${CMAKE_BINARY_DIR}/translated-docs)
set(hex_docs "")
foreach(language ${HEX_LANGUAGES})
  list(APPEND hex_docs ${HEX_TRANSLATED_DOCS}/manual.${language}.html ${HEX_TRANSLATED_DOCS}/hexorbia.${language}.6)
endforeach()
file(GLOB hex_doc_catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/docs/*.po)
add_custom_command(OUTPUT ${hex_docs}
  COMMAND ${HEX_PO4A} --no-update --keep 0 --srcdir ${CMAKE_SOURCE_DIR} --destdir ${HEX_TRANSLATED_DOCS}
          ${CMAKE_SOURCE_DIR}/po/docs/po4a.cfg > /dev/null
  DEPENDS ${CMAKE_SOURCE_DIR}/po/docs/po4a.cfg ${CMAKE_SOURCE_DIR}/docs/manual.html
          ${CMAKE_SOURCE_DIR}/data/desktop/hexorbia.6 ${hex_doc_catalogues}
  COMMENT "Translating the manual and the manual page" VERBATIM)
add_custom_target(translated_docs ALL DEPENDS ${hex_docs})

# The template as the sources give it: `cmake --build build --target pot` writes build/po/hexorbia.pot, which
# scripts/update-translations copies to po/ and merges into every catalogue.
file(GLOB_RECURSE hex_text_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp)
list(SORT hex_text_sources)
set(HEX_FRESH_POT ${CMAKE_BINARY_DIR}/po/hexorbia.pot)
add_custom_target(pot
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${HEX_XGETTEXT} ${HEX_XGETTEXT_ARGS} -L C++ -o ${HEX_FRESH_POT} ${hex_text_sources}
  COMMAND ${HEX_XGETTEXT} --from-code=UTF-8 --no-location --join-existing -o ${HEX_FRESH_POT}
          ${CMAKE_BINARY_DIR}/desktop/${HEX_APP_ID}.desktop ${CMAKE_BINARY_DIR}/desktop/${HEX_APP_ID}.metainfo.xml
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Gathering the player's texts into ${HEX_FRESH_POT}" VERBATIM)
