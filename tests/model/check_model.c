/* SPDX-License-Identifier: MIT */
/* The model checker's exhaustive and seeded walks as a plain program, for
 * targets that have no C++ runtime for the GoogleTest suite. */
#include "walk_model.h"

#include <stdio.h>

int main(void)
{
    char report[512] = "";
    if (check_short_texts(5, report, sizeof report) != 0 ||
        check_seeded_walks(12345, 20000, report, sizeof report) != 0) {
        fprintf(stderr, "%s\n", report);
        return 1;
    }
    printf("the library matches the model on every short text and 20000 seeded walks\n");
    return 0;
}
