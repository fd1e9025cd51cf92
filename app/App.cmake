# The demonstration program "tickrow-demo". Its form description is built from Unit1.form.in
# with the stored employee table put in as its lines of text, then compiled in as bytes: the program
# reads no file at run time.
set(form_template ${CMAKE_CURRENT_SOURCE_DIR}/Unit1.form.in)
set(employee_data ${CMAKE_CURRENT_SOURCE_DIR}/sample-data/SampleEmployees.tdat)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${form_template} ${employee_data})

# One quoted string a line of the stored table, tabs written as #9.
file(STRINGS ${employee_data} data_lines)
set(EMPLOYEE_DATA "")
foreach(line IN LISTS data_lines)
  string(REPLACE "'" "''" line "${line}")
  string(REPLACE "\t" "'#9'" line "${line}")
  string(APPEND EMPLOYEE_DATA "\n      '${line}'")
endforeach()
set(form_text ${CMAKE_CURRENT_BINARY_DIR}/Unit1.form)
configure_file(${form_template} ${form_text} @ONLY)

file(READ ${form_text} form_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," form_bytes "${form_hex}")
set(form_source ${CMAKE_CURRENT_BINARY_DIR}/Unit1Form.cpp)
file(CONFIGURE OUTPUT ${form_source} CONTENT
"// Generated from Unit1.form.in by app/App.cmake.
#include <string_view>
namespace Unit1 {
extern const std::string_view FormDescription;
static const char FormBytes[] = {${form_bytes}};
const std::string_view FormDescription(FormBytes, sizeof FormBytes);
}
")

# The form unit and the command line are a library of their own, so that tests create the same
# form the program shows and read its command line as it does.
add_library(tickrow_demo_unit STATIC Unit1.cpp CommandLine.cpp DatabaseSource.cpp ExtendedColumns.cpp ${form_source})
target_include_directories(tickrow_demo_unit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tickrow_demo_unit PUBLIC Tickrow::Tickrow Tickrow::zelDBGrid Tickrow::forms Tickrow::sql)
add_library(Tickrow::demo_unit ALIAS tickrow_demo_unit)

add_executable(tickrow-demo Project1.cpp)
target_link_libraries(tickrow-demo PRIVATE tickrow_demo_unit Tickrow::backend_headless Tickrow::backend_sdl Tickrow::backend_atspi)
# The version --version prints is the project's.
target_compile_definitions(tickrow-demo PRIVATE TICKROW_VERSION="${PROJECT_VERSION}")
if(TICKROW_INSTALL AND TICKROW_BUILD_DEMO)
  # Installed next to share/tickrow, where it finds its run-time data.
  install(TARGETS tickrow-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
