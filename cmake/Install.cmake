# The arithmetic library (platform, big integers, fractions, series) as the installed package
# Quilix: `find_package(Quilix)` gives `Quilix::quilix`, pkg-config `quilix`. The window and the
# command-line tool are programs of this project, not part of the package.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUILIX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quilix)

# The layers are built once, with hidden visibility, and combined into libquilix: a static
# archive, or with BUILD_SHARED_LIBS a versioned shared library that exports only what carries
# QUILIX_API (<quilix/export.h>). The project's own tests and programs link the layers
# themselves, so they reach the internals in either build.
set(QUILIX_LAYERS
  quilix_platform quilix_engine quilix_kernel quilix_bigint quilix_rational quilix_series)
set_target_properties(${QUILIX_LAYERS} PROPERTIES
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON
  POSITION_INDEPENDENT_CODE ${BUILD_SHARED_LIBS})

# `quilix` itself names the command-line tool, so the target has another name in this tree.
add_library(quilix_library)
add_library(Quilix::quilix ALIAS quilix_library)
foreach(layer ${QUILIX_LAYERS})
  target_sources(quilix_library PRIVATE $<TARGET_OBJECTS:${layer}>)
endforeach()
# Before 1.0 a minor release may change the interface, so the minor version is part of the
# shared library's name as it is of the package's compatibility.
set_target_properties(quilix_library PROPERTIES
  OUTPUT_NAME quilix
  EXPORT_NAME quilix
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
target_compile_features(quilix_library PUBLIC cxx_std_20)
# The threads of Configuration::threads.
find_package(Threads REQUIRED)
target_link_libraries(quilix_library PUBLIC Threads::Threads)
target_include_directories(quilix_library PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS quilix_library
  EXPORT QuilixTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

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
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/QuilixConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/QuilixConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/QuilixConfigVersion.cmake
  DESTINATION ${QUILIX_INSTALL_CMAKEDIR})

# The pkg-config file names the prefix relative to its own folder, so an installed tree can be
# moved or installed with `cmake --install --prefix`.
file(RELATIVE_PATH QUILIX_PC_PREFIX
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" QUILIX_PC_PREFIX "${QUILIX_PC_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/quilix.pc.in ${CMAKE_CURRENT_BINARY_DIR}/quilix.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quilix.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
