# The installed package: every room's library and headers (installed by tickrow_room), the
# run-time data, the CMake package (find_package(Tickrow) with Tickrow::<room> targets) and
# tickrow.pc for pkg-config. The lists come from what the rooms registered, so a new room is
# installed and exported without an edit here.

include(CMakePackageConfigHelpers)

set(TICKROW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tickrow)
get_property(tickrow_rooms GLOBAL PROPERTY TICKROW_ROOMS)
get_property(tickrow_pkg_prefixes GLOBAL PROPERTY TICKROW_PKG_PREFIXES)

# The config file finds the pkg-config modules the rooms link again, for the consumer.
set(TICKROW_FIND_PKG_MODULES "")
set(tickrow_pc_requires "")
foreach(prefix ${tickrow_pkg_prefixes})
  get_property(modules GLOBAL PROPERTY TICKROW_PKG_MODULES_${prefix})
  list(JOIN modules " " modules_text)
  string(APPEND TICKROW_FIND_PKG_MODULES
    "tickrow_find_pkg_modules(${prefix} ${modules_text})\n")
  list(APPEND tickrow_pc_requires ${modules})
endforeach()
list(REMOVE_DUPLICATES tickrow_pc_requires)

install(EXPORT TickrowTargets NAMESPACE Tickrow:: DESTINATION ${TICKROW_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/package/TickrowConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TickrowConfig.cmake
  INSTALL_DESTINATION ${TICKROW_CMAKE_DIR}
  PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TickrowConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TickrowConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/TickrowConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/package/TickrowRuntimeData.cpp.in
        DESTINATION ${TICKROW_CMAKE_DIR})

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
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tickrow.pc DESTINATION ${pc_dir})
