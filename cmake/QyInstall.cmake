# SPDX-License-Identifier: MIT
# Install rules: header, library, CMake package, pkg-config file, man page.
include(CMakePackageConfigHelpers)

set(qy_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/qy)

install(TARGETS qy EXPORT qyTargets)
install(FILES include/qy.h TYPE INCLUDE)
install(FILES man/qy_strsep_copy.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)

install(EXPORT qyTargets NAMESPACE qy:: DESTINATION ${qy_cmake_dir})
configure_package_config_file(cmake/qyConfig.cmake.in qyConfig.cmake
                              INSTALL_DESTINATION ${qy_cmake_dir})
write_basic_package_version_file(qyConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qyConfig.cmake ${PROJECT_BINARY_DIR}/qyConfigVersion.cmake
        DESTINATION ${qy_cmake_dir})

# The prefix may change after configuring (cmake --install --prefix, CPack), so
# qy.pc is written when installing, from the prefix in use then.
foreach(dir IN ITEMS LIBDIR INCLUDEDIR)
    string(TOLOWER ${dir} name)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(qy_pc_${name} "${CMAKE_INSTALL_${dir}}")
    else()
        set(qy_pc_${name} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
install(CODE "
    set(PROJECT_DESCRIPTION [[${PROJECT_DESCRIPTION}]])
    set(PROJECT_VERSION [[${PROJECT_VERSION}]])
    set(qy_pc_libdir [[${qy_pc_libdir}]])
    set(qy_pc_includedir [[${qy_pc_includedir}]])
    configure_file([[${PROJECT_SOURCE_DIR}/cmake/qy.pc.in]] [[${PROJECT_BINARY_DIR}/qy.pc]] @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/qy.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
