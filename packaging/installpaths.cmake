# Run by cmake --install: writes the files that name this installation's paths (the menu entry,
# the game's manual page) and the compressed documentation.
# In: CMAKE_INSTALL_PREFIX and the MORVASKEL_* variables that packaging/CMakeLists.txt sets.
foreach(dir BINDIR SAMPLEDIR DATADIR MANDIR DOCDIR)
    if(IS_ABSOLUTE "${MORVASKEL_${dir}}")
        set(MORVASKEL_FULL_${dir} "${MORVASKEL_${dir}}")
    else()
        set(MORVASKEL_FULL_${dir} "${CMAKE_INSTALL_PREFIX}/${MORVASKEL_${dir}}")
    endif()
    cmake_path(NORMAL_PATH MORVASKEL_FULL_${dir})
    string(REGEX REPLACE "(.)/$" "\\1" MORVASKEL_FULL_${dir} "${MORVASKEL_FULL_${dir}}")
endforeach()

# Exec is split like a command line: a path with spaces or shell characters goes in quotes,
# with " ` $ \ escaped inside; the desktop file's own escaping then doubles each backslash.
function(desktop_exec program out)
    if(program MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
        set(program "\"${program}\"")
    endif()
    string(REPLACE "\\" "\\\\" program "${program}")
    string(REPLACE "%" "%%" program "${program}")
    set(${out} "${program}" PARENT_SCOPE)
endfunction()
desktop_exec("${MORVASKEL_FULL_BINDIR}/morvaskel" MORVASKEL_EXEC)
desktop_exec("${MORVASKEL_FULL_BINDIR}/morvaskel-editor" MORVASKEL_EDITOR_EXEC)
string(REPLACE "\\" "\\\\" MORVASKEL_PATH "${MORVASKEL_FULL_SAMPLEDIR}")

# install(name template destination compress)
function(install_written name template destination compress)
    configure_file("${template}" "${MORVASKEL_STAGING}/${name}" @ONLY)
    set(file "${MORVASKEL_STAGING}/${name}")
    if(compress AND MORVASKEL_GZIP)
        execute_process(COMMAND "${MORVASKEL_GZIP}" -9n -f "${file}" COMMAND_ERROR_IS_FATAL ANY)
        set(file "${file}.gz")
    endif()
    file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${file}")
endfunction()

set(VERSION "${MORVASKEL_VERSION}")
set(SAMPLEDIR "${MORVASKEL_FULL_SAMPLEDIR}")
install_written(${MORVASKEL_APP_ID}.desktop "${MORVASKEL_SOURCE}/${MORVASKEL_APP_ID}.desktop.in"
                "${MORVASKEL_FULL_DATADIR}/applications" OFF)
install_written(${MORVASKEL_EDITOR_ID}.desktop
                "${MORVASKEL_SOURCE}/${MORVASKEL_EDITOR_ID}.desktop.in"
                "${MORVASKEL_FULL_DATADIR}/applications" OFF)
install_written(morvaskel.6 "${MORVASKEL_SOURCE}/man/morvaskel.6.in" "${MORVASKEL_FULL_MANDIR}/man6"
                ON)
install_written(morvaskel-catalogue.1 "${MORVASKEL_SOURCE}/man/morvaskel-catalogue.1.in"
                "${MORVASKEL_FULL_MANDIR}/man1" ON)
install_written(morvaskel-editor.1 "${MORVASKEL_SOURCE}/man/morvaskel-editor.1.in"
                "${MORVASKEL_FULL_MANDIR}/man1" ON)
# The German pages, kept by hand beside the English ones, where man finds them for a German
# desktop.
install_written(morvaskel.6 "${MORVASKEL_SOURCE}/man/morvaskel.de.6.in" "${MORVASKEL_FULL_MANDIR}/de/man6"
                ON)
install_written(morvaskel-catalogue.1 "${MORVASKEL_SOURCE}/man/morvaskel-catalogue.de.1.in"
                "${MORVASKEL_FULL_MANDIR}/de/man1" ON)
set(PROJECT_VERSION "${MORVASKEL_VERSION}")
install_written(changelog "${MORVASKEL_SOURCE}/changelog.in" "${MORVASKEL_FULL_DOCDIR}" ON)
