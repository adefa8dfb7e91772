// zlib's uncompress over stb_image's decoder (see zlib.h beside this file).
#include "zlib.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

// Offers two routes to the same decoder: one call straight into the caller's buffer, or a stream
// whose decoded bytes are kept between calls. A stream must go through inflateInit first, which
// allocates that state, and inflateEnd last, which frees it. Lengths above INT_MAX are refused
// because the decoder takes int sizes. Here the caller's length is updated only on success.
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

namespace {

// Size starts at -1 rather than 0 because an empty result is a valid decode.
struct Inflated {
    char* bytes = nullptr;  // stb's, freed with free
    int size = -1;          // -1 until decoded
    int handedOut = 0;
    bool damaged = false;
};

}  // namespace

int inflateInit(z_stream* stream) {
    stream->state = new Inflated{};
    return Z_OK;
}

int inflate(z_stream* stream, int /*flush*/) {
    auto* state = static_cast<Inflated*>(stream->state);
    if (state == nullptr || state->damaged) {
        return Z_DATA_ERROR;
    }
    // Runs once per stream, so the first call must be given the complete compressed input; input
    // supplied later is not looked at.
    if (state->size < 0) {
        if (stream->avail_in > INT_MAX) {
            state->damaged = true;
            return Z_DATA_ERROR;
        }
        state->bytes = stbi_zlib_decode_malloc(reinterpret_cast<const char*>(stream->next_in),
                                               static_cast<int>(stream->avail_in), &state->size);
        if (state->bytes == nullptr) {
            // Remembered so that later calls fail at once instead of decoding again.
            state->damaged = true;
            return Z_DATA_ERROR;
        }
        stream->next_in += stream->avail_in;
        stream->avail_in = 0;
    }
    const int left = state->size - state->handedOut;
    // The room is capped before the cast, as a larger unsigned value could turn negative. With
    // 1000 bytes decoded and room for 400 each time, calls hand out 400, 400 and 200, and the
    // third returns Z_STREAM_END.
    const int now = std::min(left, static_cast<int>(std::min<uInt>(stream->avail_out, INT_MAX)));
    std::memcpy(stream->next_out, state->bytes + state->handedOut, static_cast<std::size_t>(now));
    state->handedOut += now;
    stream->next_out += now;
    stream->avail_out -= static_cast<uInt>(now);
    return state->handedOut == state->size ? Z_STREAM_END : Z_OK;
}

int inflateEnd(z_stream* stream) {
    auto* state = static_cast<Inflated*>(stream->state);
    if (state != nullptr) {
        std::free(state->bytes);
        delete state;
    }
    // Cleared so that a second inflateEnd frees nothing and a later inflate returns Z_DATA_ERROR.
    stream->state = nullptr;
    return Z_OK;
}
