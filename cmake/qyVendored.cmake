# SPDX-License-Identifier: MIT
# find_package(qy) in a project that has added qy's source tree, which
# defines qy::qy: that copy is the package, whatever else is installed, so
# the kind qy_SHARED_LIBS asks for must be the kind it is built as.
get_target_property(_qy_type qy::qy TYPE)
if(_qy_type STREQUAL SHARED_LIBRARY)
    set(_qy_built shared)
else()
    set(_qy_built static)
endif()
if(DEFINED qy_SHARED_LIBS)
    if(qy_SHARED_LIBS)
        set(_qy_wanted shared)
    else()
        set(_qy_wanted static)
    endif()
    if(NOT _qy_wanted STREQUAL _qy_built)
        set(qy_FOUND FALSE)
        set(qy_NOT_FOUND_MESSAGE "qy_SHARED_LIBS asks for the ${_qy_wanted} qy library, but \
the qy::qy this project builds from qy's source tree is ${_qy_built} (BUILD_SHARED_LIBS \
chooses its kind)")
    endif()
endif()
unset(_qy_type)
unset(_qy_built)
unset(_qy_wanted)
