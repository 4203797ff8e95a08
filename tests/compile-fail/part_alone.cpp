// SPDX-License-Identifier: MIT
// Must not compile: the part of qy.h that -include names, included alone
// instead of through qy.h.
int unused;
