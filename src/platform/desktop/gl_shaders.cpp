/*
 * Puts a dialect's header in front of a shader body, giving a complete GLSL source.
 */
#include "platform/desktop/gl_shaders.h"

namespace hm::desktop {

std::string shader_source(const std::string_view body, const GlslDialect dialect) {
  // The version line must come first in the source. ES fragment shaders have no default precision
  // for float or sampler2DShadow.
  const std::string_view header = dialect == GlslDialect::desktop_330 ? "#version 330 core\n"
                                                                      : "#version 300 es\n"
                                                                        "precision highp float;\n"
                                                                        "precision highp int;\n"
                                                                        "precision highp sampler2DShadow;\n";
  std::string source(header);
  source += body;
  return source;
}

}  // namespace hm::desktop
