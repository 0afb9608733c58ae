# The Qt 6 Widgets front end. kawax_core stays free of Qt: the drawing of the plot
# lives in kawax_plot (Qt Gui only), which the batch tool loads as the module
# kawax-plot for `render`, `print` and the charts;
# the windows and dialogs live in kawax_gui; `kawax` is the desktop program.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg)

# Qt sources are compiled as UTF-8: their literals are Qt's UTF-8, and the cp932
# texts of the core are converted at the edge with Cp932ToUtf8.
add_library(kawax_plot STATIC
  view/chart_export.cpp
  view/chart_painter.cpp
  view/fonts.cpp
  view/plot_painter.cpp
  view/print_pages.cpp
  view/render_png.cpp)
target_include_directories(kawax_plot PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(kawax_plot PUBLIC kawax_core Qt6::Gui Qt6::Svg)

file(GLOB KAWAX_GUI_SOURCES CONFIGURE_DEPENDS app/*.cpp ui/*.cpp view/*.cpp)
list(REMOVE_ITEM KAWAX_GUI_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/app/main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/view/chart_export.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/view/chart_painter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/view/fonts.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/view/plot_painter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/view/plot_module.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/view/print_pages.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/view/render_png.cpp)
file(GLOB KAWAX_GUI_HEADERS CONFIGURE_DEPENDS app/*.h ui/*.h view/*.h)
add_library(kawax_gui STATIC ${KAWAX_GUI_SOURCES} ${KAWAX_GUI_HEADERS})
set_target_properties(kawax_gui PROPERTIES AUTOMOC ON)
target_link_libraries(kawax_gui PUBLIC kawax_plot kawax_version Qt6::Widgets Qt6::PrintSupport)
# The user guide of the source tree, for a program run from its build tree.
target_compile_definitions(kawax_gui PRIVATE
  KAWAX_SOURCE_GUIDE="${PROJECT_SOURCE_DIR}/docs/guide/index.html")
# The icons the windows show, built in, so that they show before installation too
# (ui/icons.cpp initialises them).
qt_add_resources(KAWAX_ICON_SOURCES ui/icons.qrc)
target_sources(kawax_gui PRIVATE ${KAWAX_ICON_SOURCES})

add_executable(kawax app/main.cpp)
target_link_libraries(kawax PRIVATE kawax_gui)

# The batch tool draws through a module of its own (view/plot_module.h), loaded only
# by the commands that draw: no other command loads Qt's libraries.
add_library(kawax-plot MODULE view/plot_module.cpp)
set_target_properties(kawax-plot PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY
                      ${CMAKE_BINARY_DIR}/lib/kawax CXX_VISIBILITY_PRESET hidden
                      VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(kawax-plot PRIVATE kawax_plot)
# The module's copy of the core stays its own: none of its symbols is exported.
target_link_options(kawax-plot PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
add_dependencies(kawax-cli kawax-plot)
target_compile_definitions(kawax_cli PRIVATE KAWAX_HAVE_PLOT=1)
install(TARGETS kawax-plot LIBRARY DESTINATION lib/kawax)

include(GNUInstallDirs)
install(TARGETS kawax RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Renders the main window into a PNG for the documentation (scripts/screenshot).
add_executable(kawax-screenshot ${PROJECT_SOURCE_DIR}/tools/screenshot/screenshot.cpp)
target_link_libraries(kawax-screenshot PRIVATE kawax_gui)
