# The libraries with their headers and support files, and the CMake package LUCommandsBase.
include(CMakePackageConfigHelpers)

set(include_folder "${CMAKE_INSTALL_INCLUDEDIR}/LUCommandsBase")
set(package_folder "${CMAKE_INSTALL_LIBDIR}/cmake/LUCommandsBase")

install(TARGETS LUSdk RQKERNEL LUCommandsBase EXPORT LUCommandsBase INCLUDES DESTINATION "${include_folder}")
install(DIRECTORY platform/sdk platform/kernel src/ DESTINATION "${include_folder}" FILES_MATCHING PATTERN "*.h")
install(DIRECTORY support DESTINATION "${CMAKE_INSTALL_DATADIR}/LUCommandsBase")

install(EXPORT LUCommandsBase NAMESPACE LU:: FILE LUCommandsBaseTargets.cmake DESTINATION "${package_folder}")
write_basic_package_version_file(LUCommandsBaseConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES cmake/LUCommandsBaseConfig.cmake "${PROJECT_BINARY_DIR}/LUCommandsBaseConfigVersion.cmake"
        DESTINATION "${package_folder}")
