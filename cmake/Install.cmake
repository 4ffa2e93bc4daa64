# Installs the arithmetic library (platform, big integers, fractions, series) as the CMake
# package Quilix: `find_package(Quilix)` then gives `Quilix::quilix`. The window and the
# command-line tool are programs of this project, not part of the package.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUILIX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/quilix)
set(QUILIX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quilix)

# Headers keep their folder, so "bigint/bigint.h" resolves the same way in both trees.
target_include_directories(quilix_options INTERFACE
  $<INSTALL_INTERFACE:${QUILIX_INSTALL_INCLUDEDIR}>)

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

# Only what a caller of BigInt, FixedPoint and the series needs; kernels and the other
# internal headers stay in the source tree.
install(FILES platform/errors.h platform/allocator.h platform/cancellation.h
  DESTINATION ${QUILIX_INSTALL_INCLUDEDIR}/platform)
install(FILES engine/configuration.h DESTINATION ${QUILIX_INSTALL_INCLUDEDIR}/engine)
install(FILES bigint/bigint.h bigint/container.h bigint/smart_pointer.h
  DESTINATION ${QUILIX_INSTALL_INCLUDEDIR}/bigint)
install(FILES rational/fixed_point.h DESTINATION ${QUILIX_INSTALL_INCLUDEDIR}/rational)
install(FILES series/series.h DESTINATION ${QUILIX_INSTALL_INCLUDEDIR}/series)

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
