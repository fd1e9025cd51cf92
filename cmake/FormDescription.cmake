# Form descriptions compiled into a program. A template (NAME.form.in) takes stored tables as
# @VARIABLE@ lines, and the filled-in text becomes a byte array in a generated .cpp, so the
# program reads no file at run time:
#
#   tickrow_table_lines(EMPLOYEE_DATA ${CMAKE_CURRENT_SOURCE_DIR}/table.tdat)
#   tickrow_compile_form(source ${CMAKE_CURRENT_SOURCE_DIR}/Unit1.form.in Unit1)
#
# The generated file defines `extern const std::string_view Unit1::FormDescription`.

include_guard(GLOBAL)

# A stored table as the lines of a form's string list: one quoted string a line, tabs as #9.
function(tickrow_table_lines out table)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} data_lines)
  set(lines "")
  foreach(line IN LISTS data_lines)
    string(REPLACE "'" "''" line "${line}")
    string(REPLACE "\t" "'#9'" line "${line}")
    string(APPEND lines "\n      '${line}'")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Fills in the template with the caller's variables and writes the .cpp; its path goes to out.
function(tickrow_compile_form out template namespace)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
  get_filename_component(name ${template} NAME_WE)
  set(form_text ${CMAKE_CURRENT_BINARY_DIR}/${name}.form)
  configure_file(${template} ${form_text} @ONLY)
  file(READ ${form_text} form_hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," form_bytes "${form_hex}")
  set(form_source ${CMAKE_CURRENT_BINARY_DIR}/${name}FormDescription.cpp)
  file(CONFIGURE OUTPUT ${form_source} CONTENT
"// Generated from ${name}.form.in by cmake/FormDescription.cmake.
#include <string_view>
namespace ${namespace} {
extern const std::string_view FormDescription;
static const char FormBytes[] = {${form_bytes}};
const std::string_view FormDescription(FormBytes, sizeof FormBytes);
}
")
  set(${out} ${form_source} PARENT_SCOPE)
endfunction()
