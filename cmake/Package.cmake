# The installed package: every room's library and headers (installed by tickrow_room), the
# run-time data, the CMake package (find_package(Tickrow) with Tickrow::<room> targets) and
# tickrow.pc for pkg-config. The lists come from what the rooms registered, so a new room is
# installed and exported without an edit here.

include(CMakePackageConfigHelpers)

set(TICKROW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tickrow)
get_property(tickrow_rooms GLOBAL PROPERTY TICKROW_ROOMS)

# The pkg-config modules the installed rooms link (PkgConfig::<prefix>, also inside $<LINK_ONLY:>).
set(tickrow_pkg_prefixes "")
foreach(room ${tickrow_rooms})
  get_target_property(links tickrow_${room} INTERFACE_LINK_LIBRARIES)
  get_target_property(type tickrow_${room} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(private_links tickrow_${room} LINK_LIBRARIES)
    list(APPEND links ${private_links})
  endif()
  string(REGEX MATCHALL "PkgConfig::[A-Za-z0-9_]+" used "${links}")
  list(TRANSFORM used REPLACE "^PkgConfig::" "")
  list(REMOVE_DUPLICATES used)
  list(APPEND tickrow_pkg_prefixes ${used})
  foreach(prefix ${used})
    list(APPEND tickrow_pkg_rooms_${prefix} Tickrow::${room})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES tickrow_pkg_prefixes)

# The config file finds them again, for the consumer.
set(TICKROW_FIND_PKG_MODULES "")
set(tickrow_pc_requires "")
foreach(prefix ${tickrow_pkg_prefixes})
  get_property(modules GLOBAL PROPERTY TICKROW_PKG_MODULES_${prefix})
  if(NOT modules)
    # Found by a plain pkg_check_modules: its arguments without the keywords.
    set(modules ${__pkg_config_arguments_${prefix}})
    list(FILTER modules EXCLUDE REGEX "^(REQUIRED|QUIET|NO_CMAKE_PATH|NO_CMAKE_ENVIRONMENT_PATH|IMPORTED_TARGET|GLOBAL)$")
  endif()
  if(NOT modules)
    message(FATAL_ERROR "A Tickrow room links PkgConfig::${prefix}, whose modules are unknown: "
                        "find them with tickrow_pkg_modules(${prefix} <modules>) (cmake/Room.cmake)")
  endif()
  list(JOIN modules " " modules_text)
  list(JOIN tickrow_pkg_rooms_${prefix} " " rooms_text)
  string(APPEND TICKROW_FIND_PKG_MODULES
    "tickrow_find_pkg_modules(${prefix} ROOMS ${rooms_text} MODULES ${modules_text})\n")
  list(APPEND tickrow_pc_requires ${modules})
endforeach()
list(REMOVE_DUPLICATES tickrow_pc_requires)

# A shared and a static build install side by side (the Debian packages hold both): each
# exports its targets to a file of its own, and TickrowConfig.cmake picks one.
if(BUILD_SHARED_LIBS)
  set(tickrow_targets_file TickrowSharedTargets.cmake)
else()
  set(tickrow_targets_file TickrowStaticTargets.cmake)
endif()
install(EXPORT TickrowTargets NAMESPACE Tickrow:: DESTINATION ${TICKROW_CMAKE_DIR}
        FILE ${tickrow_targets_file} COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/package/TickrowConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TickrowConfig.cmake
  INSTALL_DESTINATION ${TICKROW_CMAKE_DIR}
  PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TickrowConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TickrowConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/TickrowConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/package/TickrowRuntimeData.cpp.in
        DESTINATION ${TICKROW_CMAKE_DIR} COMPONENT development)

# tickrow.pc: one include folder per room, the libraries from the highest room down (rooms
# register lowest first), and the modules they use. Its prefix is found from where the file
# lies, so an install with --prefix somewhere else still points right.
set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_PREFIX}/${pc_dir} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
set(TICKROW_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
set(TICKROW_PC_CFLAGS "")
set(TICKROW_PC_LIBS "")
foreach(room ${tickrow_rooms})
  string(APPEND TICKROW_PC_CFLAGS " -I\${includedir}/tickrow/${room}")
  get_target_property(type tickrow_${room} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    set(TICKROW_PC_LIBS "-ltickrow_${room} ${TICKROW_PC_LIBS}")
  endif()
endforeach()
string(STRIP "${TICKROW_PC_LIBS}" TICKROW_PC_LIBS)
list(JOIN tickrow_pc_requires ", " TICKROW_PC_REQUIRES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/tickrow.pc.in ${CMAKE_CURRENT_BINARY_DIR}/tickrow.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tickrow.pc DESTINATION ${pc_dir} COMPONENT development)
