#pragma once
// What is drawn in place of a mesh or picture file that is damaged: a magenta-and-black checker
// nobody mistakes for art, on a plain box where the shape itself is lost. The loaders log one error
// line naming the file and hand these out, so a bad file never takes its scene down with it.

#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace hm::render {

// 64 x 64 pixels of 8-pixel magenta and black squares, sharp when magnified.
std::shared_ptr<const Texture> stand_in_texture();
// A unit box in magenta vertex colours.
std::shared_ptr<const Mesh> stand_in_mesh();

}  // namespace hm::render
