# cmake --install build --prefix PREFIX: the programs where each looks for the other and for the
# store, and what the desktop needs to offer them: the icons, a menu entry, an AppStream file.
# (The browser library and its page are installed with their target, beside the program.)
install(TARGETS tockwellctl RUNTIME DESTINATION bin)
if(NOT TARGET tockwell)
  return()
endif()
install(TARGETS tockwell RUNTIME DESTINATION bin)

# Named after the program's id, as the menu entry and AppStream look them up.
file(GLOB app_icons ${CMAKE_SOURCE_DIR}/res/icons/tockwell-*.png)
foreach(icon IN LISTS app_icons)
  string(REGEX REPLACE ".*tockwell-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME org.larkmoor.Tockwell.png)
endforeach()

set(TOCKWELL_VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/res/desktop/org.larkmoor.Tockwell.metainfo.xml
               ${CMAKE_BINARY_DIR}/desktop/org.larkmoor.Tockwell.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/org.larkmoor.Tockwell.metainfo.xml
        DESTINATION share/metainfo)

# The menu entry names the installed program by its full path, which only the install step
# knows (--prefix may differ from the configured prefix).
install(CODE "
  set(TOCKWELL_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/res/desktop/org.larkmoor.Tockwell.desktop.in\")
  set(TOCKWELL_DESKTOP_FILE \"${CMAKE_BINARY_DIR}/desktop/org.larkmoor.Tockwell.desktop\")
")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake)
