// zlib's uncompress over stb_image's decoder (see zlib.h beside this file).
#include "zlib.h"

#include <climits>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

int uncompress(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen) {
    if (*destLen > INT_MAX || sourceLen > INT_MAX) {
        return Z_BUF_ERROR;
    }
    // Decodes into the caller's room and no further: a stream longer than it fails like a damaged one.
    int written = stbi_zlib_decode_buffer(reinterpret_cast<char*>(dest), static_cast<int>(*destLen),
                                          reinterpret_cast<const char*>(source), static_cast<int>(sourceLen));
    if (written < 0) {
        return Z_DATA_ERROR;
    }
    *destLen = static_cast<uLongf>(written);
    return Z_OK;
}
