# Run by cmake --install (see Install.cmake): writes the menu entry for the program installed
# under CMAKE_INSTALL_PREFIX and installs it. The Exec line follows the desktop entry rules: a
# path with blanks or shell characters is quoted, and its quotes, backquotes, dollars and
# backslashes escaped, then every backslash doubled for the file's own escaping; % becomes %%.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/tockwell")
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
string(REPLACE "%" "%%" TOCKWELL_EXEC "${exec}")
set(TOCKWELL_WM_CLASS tockwell)
configure_file("${TOCKWELL_DESKTOP_TEMPLATE}" "${TOCKWELL_DESKTOP_FILE}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${TOCKWELL_DESKTOP_FILE}")
