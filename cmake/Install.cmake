# Installs the arithmetic library (platform, big integers, fractions, series) as the CMake
# package Quilix: `find_package(Quilix)` then gives `Quilix::quilix`. The window and the
# command-line tool are programs of this project, not part of the package.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUILIX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quilix)

# <quilix/bigint.h> resolves the same way in both trees.
target_include_directories(quilix_options INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

# The one target a consumer links; `quilix` itself names the command-line tool.
add_library(quilix_library INTERFACE)
add_library(Quilix::quilix ALIAS quilix_library)
set_target_properties(quilix_library PROPERTIES EXPORT_NAME quilix)
target_link_libraries(quilix_library INTERFACE
  quilix_series quilix_rational quilix_bigint quilix_engine quilix_platform)

install(TARGETS quilix_options quilix_platform quilix_engine quilix_kernel quilix_bigint quilix_rational quilix_series
                quilix_library
  EXPORT QuilixTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# include/quilix holds exactly the headers a caller of BigInt, FixedPoint and the series needs;
# kernels and the other internal headers stay in the layer folders.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/quilix DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT QuilixTargets
  NAMESPACE Quilix::
  DESTINATION ${QUILIX_INSTALL_CMAKEDIR})

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/QuilixConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/QuilixConfig.cmake
  INSTALL_DESTINATION ${QUILIX_INSTALL_CMAKEDIR})
# Before 1.0 a minor release may change the interface.
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/QuilixConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/QuilixConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/QuilixConfigVersion.cmake
  DESTINATION ${QUILIX_INSTALL_CMAKEDIR})
