#pragma once
// The sun's shadow map: a depth texture seen from the sun, read with depth comparison and linear
// filtering so that each lookup already blends four texels.

#include <epoxy/gl.h>

namespace hm::desktop {

class GlShadowMap {
 public:
  GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;
  ~GlShadowMap();

  // Resizes to `size` x `size` pixels when needed, binds it for drawing depth and clears it.
  void begin(int size);
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  void allocate(int size);

  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int size_ = 0;
};

}  // namespace hm::desktop
