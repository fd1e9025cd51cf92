# The demonstration program "tickrow-demo". Its form description is built from Unit1.form.in
# with the stored employee table put in as its lines of text, then compiled in as bytes: the program
# reads no file at run time.
include(${PROJECT_SOURCE_DIR}/cmake/FormDescription.cmake)
tickrow_table_lines(EMPLOYEE_DATA ${CMAKE_CURRENT_SOURCE_DIR}/sample-data/SampleEmployees.tdat)
tickrow_compile_form(form_source ${CMAKE_CURRENT_SOURCE_DIR}/Unit1.form.in Unit1)

# The form unit is a library of its own, so that tests create the same form the program shows;
# the command line and the start-up steps it shares with the gallery are in startup/.
add_library(tickrow_demo_unit STATIC Unit1.cpp DatabaseSource.cpp ExtendedColumns.cpp ${form_source})
target_include_directories(tickrow_demo_unit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tickrow_demo_unit PUBLIC Tickrow::Tickrow Tickrow::zelDBGrid Tickrow::forms Tickrow::sql Tickrow::startup)
add_library(Tickrow::demo_unit ALIAS tickrow_demo_unit)

add_executable(tickrow-demo Project1.cpp)
target_link_libraries(tickrow-demo PRIVATE tickrow_demo_unit Tickrow::backend_headless Tickrow::backend_sdl Tickrow::backend_atspi)
if(TICKROW_INSTALL AND TICKROW_BUILD_DEMO)
  # Installed next to share/tickrow, where it finds its run-time data.
  install(TARGETS tickrow-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demo)
endif()
