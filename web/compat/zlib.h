#pragma once
// The browser build has no zlib: the one call the package reader makes, inflating an atlas, is
// served by stb_image's zlib decoder.
#include <cstddef>

using Bytef = unsigned char;
using uLong = unsigned long;
using uLongf = unsigned long;
using uInt = unsigned int;

constexpr int Z_OK = 0;
constexpr int Z_DATA_ERROR = -3;
constexpr int Z_BUF_ERROR = -5;

// As zlib's: inflates the zlib stream `source` into `dest`; `destLen` holds the room on entry and the
// bytes written on return. Z_BUF_ERROR when the room is short, Z_DATA_ERROR for a damaged stream.
int uncompress(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen);
