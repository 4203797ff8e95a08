# SPDX-License-Identifier: MIT
# Install rules: header, library, CMake package, pkg-config file, man page.
include(CMakePackageConfigHelpers)

set(qy_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/qy)
# A shared and a static build may be installed to one prefix: each has its
# own target file, and qyConfig.cmake chooses between them.
if(BUILD_SHARED_LIBS)
    set(qy_kind shared)
else()
    set(qy_kind static)
endif()

install(TARGETS qy EXPORT qyTargets)
install(FILES include/qy.h TYPE INCLUDE)
install(FILES man/qy_strsep_copy.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)

install(EXPORT qyTargets NAMESPACE qy:: FILE qy-${qy_kind}-targets.cmake
        DESTINATION ${qy_cmake_dir})
configure_package_config_file(cmake/qyConfig.cmake.in qyConfig.cmake
                              INSTALL_DESTINATION ${qy_cmake_dir})
write_basic_package_version_file(qyConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qyConfig.cmake ${PROJECT_BINARY_DIR}/qyConfigVersion.cmake
        DESTINATION ${qy_cmake_dir})

# qy.pc finds the prefix from where it lies, so the installed tree can be
# moved (an unpacked tarball, DESTDIR, CPack's staging) and still serve.
set(qy_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
foreach(dir IN ITEMS LIBDIR INCLUDEDIR)
    string(TOLOWER ${dir} name)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(qy_pc_${name} "${CMAKE_INSTALL_${dir}}")
    else()
        set(qy_pc_${name} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
if(IS_ABSOLUTE "${qy_pc_dir}")
    set(qy_pc_prefix "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH qy_pc_up "/${qy_pc_dir}" "/")
    string(REGEX REPLACE "/$" "" qy_pc_up "${qy_pc_up}")
    set(qy_pc_prefix "\${pcfiledir}/${qy_pc_up}")
endif()
configure_file(cmake/qy.pc.in qy.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qy.pc DESTINATION ${qy_pc_dir})
