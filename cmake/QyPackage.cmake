# SPDX-License-Identifier: MIT
# cpack -G DEB or -G TGZ in a build tree packages what the install rules put in
# place, under the prefix the tree was configured with (the package preset uses
# /usr).
set(QY_PACKAGE_MAINTAINER "qy maintainers <maintainers@qy.invalid>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME qy)
set(CPACK_PACKAGE_VENDOR qy)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "qy_strsep_copy walks a NUL-terminated text field by field without writing it, handing out each field as a bounded, NUL-terminated copy with its full length.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_GENERATOR DEB TGZ)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QY_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# dpkg-shlibdeps gives the exact libc6 version the library needs; without it,
# plain libc6.
find_program(QY_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QY_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS libc6)
endif()

include(CPack)
