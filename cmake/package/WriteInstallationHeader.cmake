# Run by `cmake --install`: writes TickrowInstallation.h, which names the run-time data folder
# of the prefix being installed to (an absolute CMAKE_INSTALL_DATADIR stays as it is).
if(IS_ABSOLUTE "${tickrow_installation_datadir}")
  set(data_dir "${tickrow_installation_datadir}/tickrow")
else()
  set(data_dir "${CMAKE_INSTALL_PREFIX}/${tickrow_installation_datadir}/tickrow")
endif()
string(REPLACE "\\" "\\\\" data_dir "${data_dir}")
string(REPLACE "\"" "\\\"" data_dir "${data_dir}")
file(WRITE "${tickrow_installation_header}"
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
