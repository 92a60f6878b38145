#pragma once
// A linked GLSL program. Compile and link failures come back as an error text, not a crash.

#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace hm::desktop {

class GlProgram {
 public:
  // Null with `error` holding the driver's log when a stage does not compile or the link fails.
  static std::unique_ptr<GlProgram> build(const char* vertex_source, const char* fragment_source,
                                          std::string& error);

  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  GLuint id() const { return id_; }
  // -1 for a uniform the program does not use (GL ignores writes to -1).
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  explicit GlProgram(GLuint id) : id_(id) {}
  GLuint id_;
};

}  // namespace hm::desktop
