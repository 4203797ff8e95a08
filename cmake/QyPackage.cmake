# SPDX-License-Identifier: MIT
# cpack -G TGZ packs what the install rules put in place, laid out as a
# prefix (include/, lib/, share/ under the top directory), named for the
# system and processor.  qy.pc in it finds its prefix from where it lies, so
# the unpacked tree can be used wherever it is.  Debian packages come from
# debian/ alone: debhelper gives them the copyright file, shlibs, symbols,
# the multiarch directory and the dependencies between them, none of which
# CPack's DEB generator makes.
set(CPACK_PACKAGE_NAME qy)
set(CPACK_PACKAGE_VENDOR qy)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_GENERATOR TGZ)

include(CPack)
