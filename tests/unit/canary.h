// SPDX-License-Identifier: MIT
#ifndef QY_TESTS_CANARY_H
#define QY_TESTS_CANARY_H

#include <walk_model.h>

// The model's canary byte as a char: what the tests fill the bytes a copy
// must not reach with, and look for there afterwards.  Defined once, for
// every test file, which a unity build compiles as one.
constexpr char kCanary = static_cast<char>(WALK_CANARY);

#endif
