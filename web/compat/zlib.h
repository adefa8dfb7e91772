#pragma once
// The browser build has no zlib: the calls the package reader makes, inflating an atlas whole or a
// band of rows at a time, are served by stb_image's zlib decoder.
#include <cstddef>

using Bytef = unsigned char;
using uLong = unsigned long;
using uLongf = unsigned long;
using uInt = unsigned int;

constexpr int Z_OK = 0;
constexpr int Z_STREAM_END = 1;
constexpr int Z_NO_FLUSH = 0;
constexpr int Z_MEM_ERROR = -4;
constexpr int Z_DATA_ERROR = -3;
constexpr int Z_BUF_ERROR = -5;

// As zlib's: inflates the zlib stream `source` into `dest`; `destLen` holds the room on entry and the
// bytes written on return. Z_BUF_ERROR when the room is short, Z_DATA_ERROR for a damaged stream.
int uncompress(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen);

// The streaming subset the atlas upload uses. The first inflate decodes the whole input (stb has no
// streaming decoder); each call then hands out as much as the output room takes. Z_STREAM_END once
// everything is out, Z_OK while some is left, Z_DATA_ERROR for a damaged stream.
struct z_stream {
    const Bytef* next_in = nullptr;
    uInt avail_in = 0;
    Bytef* next_out = nullptr;
    uInt avail_out = 0;
    void* state = nullptr;
};
int inflateInit(z_stream* stream);
int inflate(z_stream* stream, int flush);
int inflateEnd(z_stream* stream);
