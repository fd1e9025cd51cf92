# Run by `cmake --install`: writes TickrowInstallation.h, which names the run-time data folder
# of the prefix being installed to (an absolute CMAKE_INSTALL_DATADIR stays as it is), straight
# into the installation (under DESTDIR when set), so that two installs of one build folder at
# once each write their own. The file joins the install manifest as installed files do.
function(tickrow_under_prefix out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()
tickrow_under_prefix(data_dir "${tickrow_installation_datadir}/tickrow")
tickrow_under_prefix(header_dir "${tickrow_installation_includedir}")
set(header "$ENV{DESTDIR}${header_dir}/TickrowInstallation.h")
string(REPLACE "\\" "\\\\" data_dir "${data_dir}")
string(REPLACE "\"" "\\\"" data_dir "${data_dir}")
message(STATUS "Installing: ${header}")
file(WRITE "${header}"
"#pragma once
// Written when Tickrow was installed: where this installation keeps its run-time data.
// TApplication.h includes it, so that a program built against the installation finds the
// data from there, however it was built.

#include \"RuntimeData.h\"

namespace {
[[maybe_unused]] const bool TickrowInstallationRegistered =
    (AddRuntimeDataDirectory(\"${data_dir}\"), true);
}
")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${header}")
