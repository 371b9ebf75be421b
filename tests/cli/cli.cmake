# Runs both programs with informational and wrong arguments, without a display: none of these
# may need one. Usage: cmake -DGAME=... -DTOOL=... -DVERSION=... -DSCRATCH=... -P cli.cmake
set(ENV{DISPLAY} "")
set(ENV{QT_QPA_PLATFORM} "xcb")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(WRITE "${SCRATCH}/plain-file" "")

set(failures 0)
# expect(NAME STATUS STDOUT-REGEX STDERR-REGEX COMMAND...)
function(expect name status out err)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE stdout
                    ERROR_VARIABLE stderr WORKING_DIRECTORY "${SCRATCH}")
    set(problem "")
    if(NOT result STREQUAL status)
        string(APPEND problem " status ${result}, not ${status};")
    endif()
    if(NOT stdout MATCHES "${out}")
        string(APPEND problem " stdout does not match \"${out}\";")
    endif()
    if(NOT stderr MATCHES "${err}")
        string(APPEND problem " stderr does not match \"${err}\";")
    endif()
    if(problem)
        message(SEND_ERROR "${name}:${problem}\n--- stdout:\n${stdout}--- stderr:\n${stderr}")
    else()
        message(STATUS "${name}: ok")
    endif()
endfunction()

# Empty stderr: the help was made without Qt complaining about a missing display.
set(none "^$")
set(any "")
expect("game --help" 0 "^Aufruf: morvaskel \\[Optionen\\] \\[SPIELORDNER\\]\n.*--version.*SPIELORDNER"
       "${none}" "${GAME}" --help)
expect("game -h" 0 "^Aufruf: morvaskel " "${none}" "${GAME}" -h)
expect("game --version" 0 "^morvaskel ${VERSION}\n$" "${none}" "${GAME}" --version)
expect("game -v after a folder" 0 "^morvaskel ${VERSION}\n$" "${none}" "${GAME}" somewhere -v)
expect("game on a missing folder" 2 "^$"
       "^morvaskel: Den Spielordner \"no-such-quiz\" gibt es nicht\\.\n$"
       "${GAME}" no-such-quiz)
expect("game on a file" 2 "^$" "^morvaskel: \"plain-file\" ist kein Ordner\\.\n$"
       "${GAME}" plain-file)
expect("game on two folders" 2 "^$" "Nur ein Spielordner" "${GAME}" . ..)
expect("game with an unknown option" 2 "^$"
       "^morvaskel: Unbekannte Option 'bogus'\\.\nmorvaskel: \"morvaskel --help\" zeigt"
       "${GAME}" --bogus)
# Qt's own options are the application's; the folder after them is still checked.
expect("game with Qt's -style" 2 "^$" "Den Spielordner \"no-such-quiz\" gibt es nicht"
       "${GAME}" -platform offscreen -style fusion no-such-quiz)

# Controls in an argument reach the terminal only as escapes; a name that is not UTF-8 is
# looked up by its bytes, and shown with the ones that are not as escapes.
string(ASCII 27 escape)
string(ASCII 7 bell)
expect("game on a name with terminal controls" 2 "^$"
       "^morvaskel: Den Spielordner \"X\\\\x1B\\]2;PWNED\\\\x07\" gibt es nicht\\.\n$"
       "${GAME}" "X${escape}]2;PWNED${bell}")
expect("game on a file whose name is not UTF-8" 2 "^$"
       "^morvaskel: \"Datei\\\\xFF\" ist kein Ordner\\.\n$"
       sh -c "touch \"$(printf 'Datei\\377')\" && exec \"$0\" \"$(printf 'Datei\\377')\"" "${GAME}")

expect("tool --help" 0 "^Usage: morvaskel-catalogue .*build TABLE.*list.*check" "${none}"
       "${TOOL}" --help)
expect("tool --version" 0 "^morvaskel-catalogue ${VERSION}\n$" "${none}" "${TOOL}" --version)
expect("tool build --help" 0 "^Usage: morvaskel-catalogue \\[options\\] build TABLE" "${none}"
       "${TOOL}" build --help)
expect("tool without a command" 2 "^$" "no command given" "${TOOL}")
# The sheet draws text with a GUI application, on Qt's offscreen platform whatever the
# environment asks for (Qt may warn of a missing XDG_RUNTIME_DIR there).
expect("tool sheet --help" 0 "^Usage: morvaskel-catalogue \\[options\\] sheet FOLDER.*--seed"
       "${any}" "${TOOL}" sheet --help)
expect("tool sheet without a folder" 2 "^$"
       "sheet (needs exactly one FOLDER|braucht genau einen Ordner)" "${TOOL}" sheet)


# Root enters any folder, so this case needs an ordinary user.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid STREQUAL "0")
    file(MAKE_DIRECTORY "${SCRATCH}/locked")
    file(CHMOD "${SCRATCH}/locked" PERMISSIONS OWNER_READ)
    expect("game on a folder it may not enter" 2 "^$"
           "kann nicht gewechselt werden: keine Berechtigung\\.\n$" "${GAME}" locked)
    file(CHMOD "${SCRATCH}/locked" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()
