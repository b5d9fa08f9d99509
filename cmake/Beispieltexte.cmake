# The shipped example texts live as .ablauf files in data/ablauf/, where they
# are read, edited and installed as they are; the program carries them as
# string literals generated from those files. Every byte is written as a hex
# escape, so no text can end the literal early.
function(ordnarium_beispieltexte)
    file(GLOB dateien CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/ablauf/*.ablauf")
    list(SORT dateien)
    set(inhalt "// Generated from data/ablauf/*.ablauf; edit those files instead.\n")
    string(APPEND inhalt "#pragma once\n\n#include <string_view>\n\nnamespace ablauf {\n\n")
    string(APPEND inhalt "struct Eingebaute_Datei {\n    std::string_view Name;\n    std::string_view Text;\n};\n\n")
    string(APPEND inhalt "inline constexpr Eingebaute_Datei Eingebaute_Dateien[] = {\n")
    foreach(datei IN LISTS dateien)
        get_filename_component(name "${datei}" NAME)
        file(READ "${datei}" hex HEX)
        string(LENGTH "${hex}" laenge)
        math(EXPR bytes "${laenge} / 2")
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
        string(HEX "${name}" name_hex)
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" name_escaped "${name_hex}")
        string(APPEND inhalt "    {\"${name_escaped}\", {\"${escaped}\", ${bytes}}},\n")
    endforeach()
    string(APPEND inhalt "};\n\n} // namespace ablauf\n")
    # Written only when it changes, so that a new configure rebuilds nothing.
    file(WRITE "${PROJECT_BINARY_DIR}/eingebaute_dateien.h.neu" "${inhalt}")
    configure_file("${PROJECT_BINARY_DIR}/eingebaute_dateien.h.neu"
        "${PROJECT_BINARY_DIR}/generated/ablauf/eingebaute_dateien.h" COPYONLY)
endfunction()
