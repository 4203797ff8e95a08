/* SPDX-License-Identifier: MIT */
#include <applib.h>
#include <stdio.h>

/* Exits 0 only when the empty middle field is counted too. */
int main(void)
{
    int fields = app_count_fields("alice,,a-rather-long-field");
    printf("%d fields\n", fields);
    return fields == 3 ? 0 : 1;
}
