# The Debian packages that `make package` builds with CPack, one per install component:
#   libtickrow<major>  runtime      the shared libraries and the run-time data
#   libtickrow-dev     development  headers, static libraries, link names, the CMake package
#                                   and tickrow.pc
#   tickrow-demo       demo         the demonstration program and the gallery
# The shared build runs CPack; TICKROW_PACKAGE_STATIC_BUILD names a static build of the same
# sources and prefix, whose libraries and target file join the development package.

set(TICKROW_PACKAGE_STATIC_BUILD "" CACHE PATH
    "A static build of the same sources whose libraries the development package also holds")

# The -dev package of each pkg-config module that tickrow.pc requires: a program built against
# the headers or the static libraries needs them.
set(tickrow_dev_package_of_cairo libcairo2-dev)
set(tickrow_dev_package_of_pangocairo libpango1.0-dev)
set(tickrow_dev_package_of_pango libpango1.0-dev)
set(tickrow_dev_package_of_pangoft2 libpango1.0-dev)
set(tickrow_dev_package_of_fontconfig libfontconfig-dev)
set(tickrow_dev_package_of_sqlite3 libsqlite3-dev)
set(tickrow_dev_package_of_libpq libpq-dev)
set(tickrow_dev_package_of_sdl2 libsdl2-dev)
set(tickrow_dev_package_of_x11 libx11-dev)
set(tickrow_dev_package_of_libsystemd libsystemd-dev)
set(tickrow_dev_package_of_icu-uc libicu-dev)
set(tickrow_dev_package_of_icu-i18n libicu-dev)
set(tickrow_dev_depends pkg-config)
foreach(module ${tickrow_pc_requires})
  if(NOT DEFINED tickrow_dev_package_of_${module})
    message(FATAL_ERROR "tickrow.pc requires the pkg-config module ${module}: name its Debian -dev "
                        "package in cmake/Debian.cmake (tickrow_dev_package_of_${module})")
  endif()
  list(APPEND tickrow_dev_depends ${tickrow_dev_package_of_${module}})
endforeach()
list(REMOVE_DUPLICATES tickrow_dev_depends)
list(JOIN tickrow_dev_depends ", " tickrow_dev_depends)

set(tickrow_runtime_package libtickrow${PROJECT_VERSION_MAJOR})
foreach(component runtime development demo)
  set(package_of_runtime ${tickrow_runtime_package})
  set(package_of_development libtickrow-dev)
  set(package_of_demo tickrow-demo)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE RENAME copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package_of_${component}} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tickrow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Data-aware grid components with check-box record selection")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tickrow authors <tickrow@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development demo)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Tickrow;ALL;/")
if(TICKROW_PACKAGE_STATIC_BUILD)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${TICKROW_PACKAGE_STATIC_BUILD};Tickrow;ALL;/")
endif()

# The libraries' and programs' own dependencies come from dpkg-shlibdeps; each package also
# depends on the run-time package of the same version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# The programs' own libraries are found in the build; their package is named by the above.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "")
foreach(room ${tickrow_rooms})
  get_target_property(type tickrow_${room} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    get_target_property(dir tickrow_${room} BINARY_DIR)
    list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${dir})
  endif()
endforeach()

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${tickrow_runtime_package})
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "Tickrow's shared libraries and run-time data
 The grid components and their platform layer (windows, drawing, data sets, SQLite and
 PostgreSQL), and the font configuration their text is laid out with.")
# fonts.conf maps the forms' font names to these.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, fonts-nanum")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtickrow-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Tickrow's headers, static libraries and build files
 What a program needs to be built with Tickrow: the headers, the static libraries, the
 CMake package (find_package(Tickrow)) and tickrow.pc for pkg-config.")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${tickrow_dev_depends}")

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME tickrow-demo)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION x11)
set(CPACK_COMPONENT_DEMO_DESCRIPTION "Tickrow's demonstration program and gallery
 tickrow-demo, the check-box grid over the employee table, and tickrow-gallery, every
 component of the family at work.")
set(CPACK_COMPONENT_DEMO_DEPENDS runtime)

include(CPack)
