/*
 * Keeps one depth texture and the framebuffer that draws into it, both made once and reused for
 * the object's life. begin gives the texture new storage only when the clamped size changes, then
 * leaves the framebuffer bound, the viewport matched and the depth cleared, ready for drawing. The
 * GL context must be current in every method that calls GL, the destructor included.
 */
#include "platform/desktop/gl_shadow_map.h"

#include <algorithm>

namespace hm::desktop {

GlShadowMap::GlShadowMap() {
  glGenTextures(1, &texture_);
  glGenFramebuffers(1, &framebuffer_);
  // A one-texel map until shadows are wanted: the surface program always has a map to sample.
  allocate(1);
}

GlShadowMap::~GlShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void GlShadowMap::allocate(const int size) {
  size_ = size;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // Depth only: no colour is written or read.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

void GlShadowMap::begin(const int size) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  // The driver's limit wins: 8192 asked for where the limit is 4096 gives 4096, and size() tells
  // the real edge.
  const int wanted = std::clamp(size, 1, std::max(largest, 1));
  if (wanted != size_) allocate(wanted);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask, so a mask left off by earlier drawing would keep the old depths.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace hm::desktop
