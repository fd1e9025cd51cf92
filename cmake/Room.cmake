# A room is one folder compiled into one library. It exposes only its own folder as include
# path and links only to the rooms it names, so a forbidden include fails the build.
#
# The rooms a program uses (under platform/ and components/) are static libraries, or shared
# ones with -DBUILD_SHARED_LIBS=ON: then only what their headers mark TICKROW_API is exported
# (TickrowExport.h), and each library carries the project's version in its file name and its
# major version in its SONAME. Other rooms (start-up, test helpers) stay static either way.
#
# Rooms are named bare (`grids`, `Tickrow`); the target is `tickrow_<name>`, so that Tickrow
# inside a bigger tree takes no global names, and `Tickrow::<name>` is its alias here and its
# imported name in the installed package. Every room under platform/ or components/ registers
# itself for installation: its headers go to include/tickrow/<name>/, its library to the
# library folder, and it joins the export set that find_package(Tickrow) and tickrow.pc are
# made from (cmake/Package.cmake).
#
# DEPS and PRIVATE_DEPS take bare room names, or namespaced targets of other packages
# (`PkgConfig::SDL2`) as they are; a plain library name (`m`) is not taken. INTERNAL names the
# room's headers that only its own sources and the tests include: they are not installed.

include_guard(GLOBAL)
include(GNUInstallDirs)

# The target a bare name in DEPS stands for.
function(tickrow_target_of out name)
  if(name MATCHES "::" OR name MATCHES "^-" OR name MATCHES "^\\$<" OR IS_ABSOLUTE "${name}")
    set(${out} "${name}" PARENT_SCOPE)
  elseif(TARGET tickrow_${name})
    set(${out} tickrow_${name} PARENT_SCOPE)
  else()
    # A room defined later: the alias resolves when the build is generated, and a name that
    # is no room then fails there instead of turning into "-l<name>".
    set(${out} Tickrow::${name} PARENT_SCOPE)
  endif()
endfunction()

function(tickrow_targets_of out)
  set(result "")
  foreach(name ${ARGN})
    tickrow_target_of(t ${name})
    list(APPEND result ${t})
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# pkg-config modules a room links. Recorded so that the installed package finds them again for
# its users and tickrow.pc requires them. (A module found with pkg_check_modules directly is
# picked up from what that call remembers, when the room links its PkgConfig:: target.)
macro(tickrow_pkg_modules prefix)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${ARGN})
  set_property(GLOBAL PROPERTY TICKROW_PKG_MODULES_${prefix} ${ARGN})
endmacro()

function(tickrow_room name)
  cmake_parse_arguments(ROOM "" "" "DEPS;PRIVATE_DEPS;INTERNAL" ${ARGN})
  tickrow_targets_of(deps ${ROOM_DEPS})
  tickrow_targets_of(private_deps ${ROOM_PRIVATE_DEPS})
  set(target tickrow_${name})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(internal ${ROOM_INTERNAL})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${internal})
      message(FATAL_ERROR "tickrow_room(${name}): INTERNAL names ${internal}, which is not in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    list(REMOVE_ITEM headers ${CMAKE_CURRENT_SOURCE_DIR}/${internal})
  endforeach()
  set(include_dir ${CMAKE_INSTALL_INCLUDEDIR}/tickrow/${name})

  # The platform's rooms and the component units are what a program uses; rooms elsewhere
  # (test helpers under tests/) stay in the build.
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/platform/" in_platform)
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/components/" in_components)
  set(public_room OFF)
  if(in_platform EQUAL 0 OR in_components EQUAL 0)
    set(public_room ON)
  endif()

  if(sources)
    if(public_room AND BUILD_SHARED_LIBS)
      add_library(${target} SHARED ${sources})
      set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
      # Installed outside the loader's own folders, a room finds the rooms it links beside itself.
      if(NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
      endif()
    else()
      add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC
      $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}> $<INSTALL_INTERFACE:${include_dir}>)
    target_link_libraries(${target} PUBLIC ${deps} PRIVATE ${private_deps})
    # The headers are C++20: a program that includes them is compiled as C++20 too, whatever
    # standard its own list file asks for.
    target_compile_features(${target} PUBLIC cxx_std_20)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE
      $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}> $<INSTALL_INTERFACE:${include_dir}>)
    target_link_libraries(${target} INTERFACE ${deps})
    target_compile_features(${target} INTERFACE cxx_std_20)
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(Tickrow::${name} ALIAS ${target})
  set_property(GLOBAL APPEND PROPERTY TICKROW_ALL_ROOMS ${name})

  if(NOT public_room)
    return()
  endif()
  if(TICKROW_INSTALL)
    # Components as the Debian packages split them (cmake/Debian.cmake): the shared library
    # itself is the run time, its link name and the rest are for development.
    install(TARGETS ${target} EXPORT TickrowTargets
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
      LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
      INCLUDES DESTINATION ${include_dir})
    install(FILES ${headers} DESTINATION ${include_dir} COMPONENT development)
  endif()
  set_property(GLOBAL APPEND PROPERTY TICKROW_ROOMS ${name})
endfunction()

# One GoogleTest binary per test folder; every TEST becomes a CTest case labelled with the
# binary's name, so that `ctest -L tests_db` runs one folder.
function(tickrow_test_folder name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  tickrow_targets_of(deps ${T_DEPS})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${name} ENVIRONMENT "TICKROW_FONTCONFIG_DIR=${PROJECT_SOURCE_DIR}/platform/graphics/fonts")
endfunction()

# Outside DEPS a room is named Tickrow::<name> (or tickrow_<name>): a bare name there would
# link a library file of that name. Run once at the end of the top-level list file, so such a
# line fails at configure time with the fix instead of at link time.
function(tickrow_check_room_names)
  get_property(rooms GLOBAL PROPERTY TICKROW_ALL_ROOMS)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(links ${t} LINK_LIBRARIES)
      get_target_property(interface_links ${t} INTERFACE_LINK_LIBRARIES)
      foreach(item IN LISTS links interface_links)
        if(item IN_LIST rooms AND NOT TARGET ${item})
          message(FATAL_ERROR "${t} (in ${dir}) links '${item}', a room's bare name: write Tickrow::${item}")
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
