# SPDX-License-Identifier: MIT
# cpack -G TGZ in a build tree packs what the install rules put in place,
# under the prefix the tree was configured with (the package preset uses
# /usr); qy.pc finds its prefix from where it lies, so the unpacked tree can
# be used wherever it is.  Debian packages are built from debian/.
set(CPACK_PACKAGE_NAME qy)
set(CPACK_PACKAGE_VENDOR qy)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_GENERATOR TGZ)

include(CPack)
