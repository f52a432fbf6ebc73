# The Qt Widgets side: tockwell_gui, the program, the demos and the offscreen GUI tests.
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
find_package(Qt6 REQUIRED COMPONENTS Widgets DBus Test)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)

# One library per subsystem's qt/ folder, plus ui/ (everything but main.cpp) as gui_ui.
set(gui_deps_platform core_platform Qt6::Widgets PkgConfig::XCB)
set(gui_deps_controls gui_platform core_controls)
set(gui_deps_cards gui_controls core_cards)
set(gui_deps_calendar gui_controls core_calendar core_runtime)
set(gui_deps_webpanel gui_platform ${CMAKE_DL_LIBS})
set(gui_deps_ui gui_platform gui_controls gui_cards gui_calendar gui_webpanel tockwell_core Qt6::DBus)
file(GLOB qrc_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*.qrc)

add_library(tockwell_gui INTERFACE)
foreach(dir IN ITEMS platform controls cards calendar webpanel ui)
  if(dir STREQUAL "ui")
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ui/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.h)
    list(FILTER dir_sources EXCLUDE REGEX ".*/main\\.cpp$")
  else()
    file(GLOB dir_sources CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/qt/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/qt/*.h)
  endif()
  list(FILTER dir_sources INCLUDE REGEX ".*\\.cpp$|.*\\.h$")
  set(has_cpp ${dir_sources})
  list(FILTER has_cpp INCLUDE REGEX ".*\\.cpp$")
  if(has_cpp)
    add_library(gui_${dir} STATIC ${dir_sources})
    target_include_directories(gui_${dir} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(gui_${dir} PUBLIC ${gui_deps_${dir}} Qt6::Widgets)
  else()
    add_library(gui_${dir} INTERFACE)
    target_link_libraries(gui_${dir} INTERFACE ${gui_deps_${dir}} Qt6::Widgets)
  endif()
  target_link_libraries(tockwell_gui INTERFACE gui_${dir})
endforeach()

# The browser library of the web panel, on Qt WebEngine when it is installed; without it the
# program builds and runs with an empty panel. The program loads it, and the library finds our
# own page, from the program's folder: both go beside the executable, in the build and installed.
find_package(Qt6 QUIET OPTIONAL_COMPONENTS WebEngineWidgets)
if(TARGET Qt6::WebEngineWidgets)
  file(GLOB browser_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/webpanel/browser/*.cpp
       ${CMAKE_SOURCE_DIR}/webpanel/browser/*.h)
  add_library(cwebpage MODULE ${browser_sources})
  target_include_directories(cwebpage PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(cwebpage PRIVATE Qt6::WebEngineWidgets)
  set_target_properties(cwebpage PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  configure_file(${CMAKE_SOURCE_DIR}/webpanel/AD/AD.html ${CMAKE_BINARY_DIR}/AD/AD.html COPYONLY)
  install(TARGETS cwebpage LIBRARY DESTINATION bin)
  install(FILES ${CMAKE_SOURCE_DIR}/webpanel/AD/AD.html DESTINATION bin/AD)

  # The real browser test needs a display, so it runs on a virtual X server of its own. It stays
  # out of the sanitizer builds: WebEngine's own code trips AddressSanitizer (a new/delete size
  # mismatch inside Chromium when a page goes) and leaves the graphics driver's allocations behind.
  if(NOT TOCKWELL_SANITIZE)
    file(GLOB browser_test_sources CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/tests/webpanel/browser/*.cpp)
    add_executable(test_webpanel_browser ${browser_test_sources})
    target_link_libraries(test_webpanel_browser PRIVATE gui_webpanel gui_controls
                          Qt6::WebEngineWidgets Qt6::Network Qt6::Test GTest::gtest)
    add_dependencies(test_webpanel_browser cwebpage)
    add_test(NAME webpanel_browser COMMAND xvfb-run -a -s "-screen 0 1024x768x24"
                                           $<TARGET_FILE:test_webpanel_browser>)
    set_tests_properties(webpanel_browser PROPERTIES TIMEOUT 300)
  endif()
endif()

if(TARGET gui_ui)
  get_target_property(gui_ui_type gui_ui TYPE)
  if(NOT gui_ui_type STREQUAL "INTERFACE_LIBRARY")
    target_compile_definitions(gui_ui PRIVATE TOCKWELL_VERSION="${PROJECT_VERSION}")
  endif()
endif()

if(EXISTS ${CMAKE_SOURCE_DIR}/ui/main.cpp)
  add_executable(tockwell ${CMAKE_SOURCE_DIR}/ui/main.cpp ${qrc_files})
  target_link_libraries(tockwell PRIVATE tockwell_gui)
  if(TARGET cwebpage)
    add_dependencies(tockwell cwebpage)
  endif()
endif()

# Small programs to look at controls by eye: demos/<name>.cpp becomes build/<name>.
file(GLOB demo_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demos/*.cpp)
foreach(demo IN LISTS demo_sources)
  get_filename_component(name ${demo} NAME_WE)
  add_executable(${name} ${demo} ${qrc_files})
  target_link_libraries(${name} PRIVATE tockwell_gui)
  if(TARGET cwebpage)
    add_dependencies(${name} cwebpage)
  endif()
endforeach()

# GUI tests: tests/<subsystem>/qt/*.cpp, run on the offscreen platform.
file(GLOB qt_test_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*/qt)
foreach(test_dir IN LISTS qt_test_dirs)
  get_filename_component(parent ${test_dir} DIRECTORY)
  get_filename_component(name ${parent} NAME)
  file(GLOB test_sources CONFIGURE_DEPENDS ${test_dir}/*.cpp)
  if(test_sources AND TARGET gui_${name})
    add_executable(test_${name}_qt ${test_sources} ${CMAKE_SOURCE_DIR}/tests/qt_test_main.cpp ${qrc_files})
    target_link_libraries(test_${name}_qt PRIVATE gui_${name} gui_controls Qt6::Test GTest::gmock)
    tockwell_add_test(test_${name}_qt ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    # tests/<subsystem>/qt/libraries/<name>.cpp: shared libraries that the tests load at run time,
    # built as build/test-libraries/lib<name>.so.
    file(GLOB library_sources CONFIGURE_DEPENDS ${test_dir}/libraries/*.cpp)
    foreach(library IN LISTS library_sources)
      get_filename_component(library_name ${library} NAME_WE)
      add_library(${library_name} MODULE ${library})
      target_include_directories(${library_name} PRIVATE ${CMAKE_SOURCE_DIR})
      set_target_properties(${library_name} PROPERTIES
                            LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-libraries)
      add_dependencies(test_${name}_qt ${library_name})
    endforeach()
  endif()
endforeach()

# End-to-end scripts drive the real programs under Xvfb.
file(GLOB e2e_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.sh)
foreach(script IN LISTS e2e_scripts)
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e_${name} COMMAND bash ${script} ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e_${name} PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endforeach()

# GUI benchmarks: bench/qt/*.cpp, with their own main that makes the QApplication.
if(TOCKWELL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB gui_bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/qt/*.cpp)
  if(gui_bench_sources)
    add_executable(tockwell_gui_bench ${gui_bench_sources} ${CMAKE_SOURCE_DIR}/bench/TaskTableFill.cpp
                   ${qrc_files})
    target_link_libraries(tockwell_gui_bench PRIVATE tockwell_gui benchmark::benchmark)
  endif()
endif()
