# SPDX-License-Identifier: MIT
# cpack -G TGZ packs what the install rules put in place, laid out as a
# prefix (include/, lib/, share/ under the top directory), named for the
# system and processor.  qy.pc in it finds its prefix from where it lies, so
# the unpacked tree can be used wherever it is.  Debian packages are built
# from debian/.
set(CPACK_PACKAGE_NAME qy)
set(CPACK_PACKAGE_VENDOR qy)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_GENERATOR TGZ)
# For cpack -G DEB, with CPACK_DEB_COMPONENT_INSTALL=ON a package for each
# component.
set(CPACK_PACKAGE_CONTACT "qy maintainers <maintainers@qy.invalid>")

include(CPack)
