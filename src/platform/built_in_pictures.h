#pragma once

#include <span>

namespace vexkor {

// A button picture rendered from its SVG at build time: premultiplied ARGB, size × size
// pixels and twice that for high-density screens.
struct BuiltInPicture {
    const char* name; // the SVG's base name
    int size;
    const unsigned int* one;
    const unsigned int* two;
};

// All of them, from the generated source.
std::span<const BuiltInPicture> builtInPictures();

} // namespace vexkor
