#pragma once
// Where a program finds Tickrow's run-time data: fonts/fonts.conf, which maps the font names
// forms ask for to installed fonts. The text engine loads it before the first text is laid out
// and looks, in this order, at
//   $TICKROW_FONTCONFIG_DIR/fonts.conf
//   <the executable's folder>/fonts/fonts.conf
//   <the executable's folder>/../share/tickrow/fonts/fonts.conf
//   <a shared library's folder>/../share/tickrow/fonts/fonts.conf (as the installation lays
//     out its library and data folders): the data installed with the library itself
//   <each folder given to AddRuntimeDataDirectory>/fonts/fonts.conf: the installation a
//     program was built against (through TickrowInstallation.h or the CMake package), or the
//     source tree for the programs of Tickrow's own build tree
//   <the prefix Tickrow was configured for>/share/tickrow/fonts/fonts.conf
// When none is there, the first text raises EOutOfResources naming every place looked at.

#include "TickrowExport.h"

#include <string>
#include <vector>

// Adds a folder that holds fonts/fonts.conf (an installation's share/tickrow). Programs built
// against an installation call it for that installation without being asked.
TICKROW_API void AddRuntimeDataDirectory(const std::string& Directory);

// Starts the text engine now rather than at the first text, so that a missing fonts.conf is
// reported (EOutOfResources naming every place looked at) before any window paints.
// TApplication::Initialize calls it.
TICKROW_API void LoadRuntimeData();

// The fonts.conf files looked for, in order.
TICKROW_API std::vector<std::string> FontConfigCandidates();
