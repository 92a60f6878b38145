/*
 * Compiles a vertex and a fragment shader and links them into a GL program, which the returned
 * GlProgram owns and deletes. build stops at the first step that fails, releases the GL objects
 * made so far and returns null with the driver's log in the error text. Building and destroying
 * both need the GL context to be current.
 */
#include "platform/desktop/gl_program.h"

#include <vector>

namespace hm::desktop {
namespace {

std::string info_log(const GLuint object, const bool is_program) {
  GLint length = 0;
  if (is_program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // At least one zero byte, so the text is a valid empty string when the driver reports a log
  // length of 0.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (is_program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

// Returns 0 on failure, a value GL does not use as a shader name. The log is read before the
// shader is deleted.
GLuint compile(const GLenum stage, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader: " + info_log(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(const char* vertex_source, const char* fragment_source,
                                            std::string& error) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source, error);
  if (vertex == 0) return nullptr;
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion and frees it together with the program, so the
  // failure path below has just the program to delete.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    error = "shader link: " + info_log(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

}  // namespace hm::desktop
