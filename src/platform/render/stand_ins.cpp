/*
 * Builds the replacement texture and mesh on first use and hands every caller the same constant
 * object after that.
 */
#include "platform/render/stand_ins.h"

#include "platform/render/primitive_meshes.h"

namespace hm::render {

std::shared_ptr<const Texture> stand_in_texture() {
  static const std::shared_ptr<const Texture> texture = [] {
    constexpr int kSide = 64;
    constexpr int kSquare = 8;
    auto made = std::make_shared<Texture>();
    made->image.width = kSide;
    made->image.height = kSide;
    made->image.rgba.resize(static_cast<std::size_t>(kSide * kSide * 4));
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // Squares whose column and row numbers add up to an even number are magenta: pixel (0, 0)
        // is, (8, 0) gives 1 and is black, (8, 8) gives 2 and is magenta again.
        const bool magenta = ((x / kSquare) + (y / kSquare)) % 2 == 0;
        std::uint8_t* p = &made->image.rgba[static_cast<std::size_t>((y * kSide + x) * 4)];
        p[0] = magenta ? 255 : 0;
        p[1] = 0;
        p[2] = magenta ? 255 : 0;
        p[3] = 255;
      }
    }
    made->smooth = false;
    return made;
  }();
  return texture;
}

std::shared_ptr<const Mesh> stand_in_mesh() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    auto made = std::make_shared<Mesh>(make_box());
    // Recolours the entries make_box supplied and adds none.
    for (engine::Color& color : made->colors) color = {1.0f, 0.0f, 1.0f, 1.0f};
    return made;
  }();
  return mesh;
}

}  // namespace hm::render
