#pragma once
// Where the cameras draw before the picture reaches the window: an off-screen colour and depth
// buffer at the quality level's render scale, multisampled when the level smooths edges. present()
// resolves the samples and scales the picture up to the whole window.

#include <epoxy/gl.h>

namespace hm::desktop {

class GlSceneTarget {
 public:
  GlSceneTarget() = default;
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;
  ~GlSceneTarget();

  // Makes the buffers `width` x `height` pixels with `samples` per pixel (0: plain; kept within
  // what the driver offers) and binds them for drawing.
  void bind(int width, int height, int samples);
  // Copies the drawn picture onto the window's framebuffer, `screen_width` x `screen_height`, and
  // leaves the window's framebuffer bound.
  void present(int screen_width, int screen_height) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();
  void create(int width, int height, int samples);

  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  GLuint resolve_framebuffer_ = 0;  // single-sampled copy of a multisampled picture
  GLuint resolve_color_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = -1;
};

}  // namespace hm::desktop
