#include "platform/render/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace orvel::platform::render {
namespace {

// An SDL_RWops writing into a std::string, for encoding PNGs in memory.
Sint64 MemorySize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 MemorySeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Writers only ask where they are; a real seek is not supported.
    if (offset == 0 && whence == RW_SEEK_CUR) {
        return MemorySize(rw);
    }
    return -1;
}
size_t MemoryRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
size_t MemoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
int MemoryClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

bool EncodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return false;
    }
    rw->size = MemorySize;
    rw->seek = MemorySeek;
    rw->read = MemoryRead;
    rw->write = MemoryWrite;
    rw->close = MemoryClose;
    rw->hidden.unknown.data1 = &out;
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}

} // namespace orvel::platform::render
