/*
 * Owns the off-screen framebuffer the scene is drawn into and copies its colour to the window.
 * bind() rebuilds the buffers only when the size or sample count differs from the last call.
 * present() relies on the buffers and size bind() left, so bind() has to come first.
 */
#include "platform/desktop/gl_scene_target.h"

#include <algorithm>

namespace hm::desktop {

namespace {

GLuint make_renderbuffer(const GLenum format, const int width, const int height, const int samples) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  if (samples > 0) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  }
  return id;
}

}  // namespace

GlSceneTarget::~GlSceneTarget() {
  release();
}

// GL ignores name 0, so this also works before the first create(). Zeroing matters because a plain
// target makes no resolve buffers and would otherwise keep deleted names.
void GlSceneTarget::release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteFramebuffers(1, &resolve_framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &resolve_color_);
  framebuffer_ = resolve_framebuffer_ = color_ = depth_ = resolve_color_ = 0;
}

void GlSceneTarget::create(const int width, const int height, const int samples) {
  release();
  width_ = width;
  height_ = height;
  samples_ = samples;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  color_ = make_renderbuffer(GL_RGBA8, width, height, samples);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  // Colour and depth must have the same sample count, or the framebuffer is incomplete.
  depth_ = make_renderbuffer(GL_DEPTH_COMPONENT24, width, height, samples);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (samples > 0) {
    glGenFramebuffers(1, &resolve_framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolve_framebuffer_);
    resolve_color_ = make_renderbuffer(GL_RGBA8, width, height, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve_color_);
  }
}

void GlSceneTarget::bind(const int width, const int height, const int samples) {
  GLint most_samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most_samples);
  // Comparing the clamped count avoids a rebuild on every call: 8 wanted with 4 offered is stored
  // as 4 and matches next time.
  const int wanted = std::clamp(samples, 0, std::max(most_samples, 0));
  const int w = std::max(width, 1);
  const int h = std::max(height, 1);
  if (w != width_ || h != height_ || wanted != samples_) create(w, h, wanted);
  // create() may leave the resolve framebuffer bound, so the drawing one is bound again here.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GlSceneTarget::present(const int screen_width, const int screen_height) const {
  GLuint source = framebuffer_;
  if (samples_ > 0) {
    // A multisampled picture resolves at its own size first; scaling needs single samples.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolve_framebuffer_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // At equal sizes pixels copy one to one; otherwise linear filtering smooths the scaling.
  const GLenum filter = width_ == screen_width && height_ == screen_height ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, screen_width, screen_height, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace hm::desktop
