// SPDX-License-Identifier: Apache-2.0
// Copyright 2026 The Zebrik Authors

#pragma once

// The Galois fields of Aztec Code, named once. ISO/IEC 24778:2008, clause
// on Reed–Solomon error correction: the mode message uses GF(16), the data
// layers the field whose elements are the code words of their layer count
// (the table of code word sizes there).

namespace Zebrik::Aztec {

/// GF(2^bits), given by its primitive polynomial with the x^bits term.
struct GaloisField
{
    int bits;
    int polynomial;
};

// Field                                    bits  polynomial   used for
inline constexpr GaloisField ModeMessageField{4, 0x13}; // x^4 + x + 1, the mode message
inline constexpr GaloisField DataField64{6, 0x43};      // x^6 + x + 1, 1–2 layers
inline constexpr GaloisField DataField256{8, 0x12D};    // x^8 + x^5 + x^3 + x^2 + 1, 3–8 layers
inline constexpr GaloisField DataField1024{10, 0x409};  // x^10 + x^3 + 1, 9–22 layers
inline constexpr GaloisField DataField4096{12, 0x1069}; // x^12 + x^6 + x^5 + x^3 + 1, 23–32 layers

} // namespace Zebrik::Aztec
