# SPDX-License-Identifier: MIT
# Install rules: header, library, CMake package, pkg-config file, man page.
# The shared library's files are the Runtime component; everything a
# developer builds against is the Development one.
include(CMakePackageConfigHelpers)

set(qy_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/qy)

install(TARGETS qy EXPORT qyTargets
        RUNTIME COMPONENT Runtime
        LIBRARY COMPONENT Runtime NAMELINK_COMPONENT Development
        ARCHIVE COMPONENT Development)
# qy.h and the parts of it in include/qy.
install(DIRECTORY include/ TYPE INCLUDE COMPONENT Development)
install(FILES ${qy_man_page} ${qy_cxx_man_page} ${qy_cxx_man_links}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT Development)
# A shared library's runtime files are installed on their own too, and a
# licence goes with them and one with the development files.
install(FILES LICENSE DESTINATION ${qy_dev_licence_dir} COMPONENT Development)
if(qy_kind STREQUAL shared)
    install(FILES LICENSE DESTINATION ${qy_licence_dir} COMPONENT Runtime)
endif()

# A shared and a static build may be installed to one prefix: each has its
# own target file, and qyConfig.cmake chooses between them.
install(EXPORT qyTargets NAMESPACE qy:: FILE qy-${qy_kind}-targets.cmake
        DESTINATION ${qy_cmake_dir} COMPONENT Development)
configure_package_config_file(cmake/qyConfig.cmake.in qyConfig.cmake
                              INSTALL_DESTINATION ${qy_cmake_dir})
write_basic_package_version_file(qyConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qyConfig.cmake ${PROJECT_BINARY_DIR}/qyConfigVersion.cmake
              cmake/qyVendored.cmake
        DESTINATION ${qy_cmake_dir} COMPONENT Development)

# qy.pc states the prefix it is installed to (cmake --install --prefix
# included), so that pkg-config recognises /usr and prints -lqy alone; a
# staged tree that is moved is found with pkg-config --define-prefix.  The
# tarball is always moved, so its qy.pc finds the prefix from where it lies:
# CPack stages it in _CPack_Packages, which its install prefix then names.
# pkg-config splits what it reads at spaces, so every path qy.pc states has
# its spaces escaped.
set(qy_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
foreach(dir IN ITEMS LIBDIR INCLUDEDIR)
    string(TOLOWER ${dir} name)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(qy_pc_${name} "${CMAKE_INSTALL_${dir}}")
    else()
        set(qy_pc_${name} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
    string(REPLACE " " "\\ " qy_pc_${name} "${qy_pc_${name}}")
endforeach()
file(RELATIVE_PATH qy_pc_up "/${qy_pc_dir}" "/")
string(REGEX REPLACE "/$" "" qy_pc_up "${qy_pc_up}")
# The prefix and the library's name (a Debug build's has a postfix) are
# filled in at install time, from this template, into a file of that
# install's own, so that installs to several prefixes at once do not race on
# it.
set(qy_pc_prefix @qy_pc_prefix@)
set(qy_pc_library @qy_pc_library@)
configure_file(cmake/qy.pc.in qy.pc.in @ONLY)
if(IS_ABSOLUTE "${qy_pc_dir}")
    set(qy_pc_destination "${qy_pc_dir}")
else()
    set(qy_pc_destination "\${CMAKE_INSTALL_PREFIX}/${qy_pc_dir}")
endif()
install(CODE "
    if(CMAKE_INSTALL_PREFIX MATCHES \"/_CPack_Packages/\")
        set(qy_pc_prefix [[\${pcfiledir}/${qy_pc_up}]])
    else()
        string(REPLACE \" \" \"\\\\ \" qy_pc_prefix \"\${CMAKE_INSTALL_PREFIX}\")
    endif()
    set(qy_pc_library $<TARGET_LINKER_FILE_BASE_NAME:qy>)
    string(MD5 qy_pc_install \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(qy_pc \"${PROJECT_BINARY_DIR}/pkgconfig/\${qy_pc_install}/qy.pc\")
    configure_file([[${PROJECT_BINARY_DIR}/qy.pc.in]] \"\${qy_pc}\" @ONLY)
    # Installs of a Debug and a Release build within one second write
    # different files of the same time, which file(INSTALL) would keep.
    file(REMOVE \"\$ENV{DESTDIR}${qy_pc_destination}/qy.pc\")
    file(INSTALL \"\${qy_pc}\" DESTINATION \"${qy_pc_destination}\")
    " COMPONENT Development)
