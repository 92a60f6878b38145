// Every shader of the renderer compiles as OpenGL 3.3 core and as OpenGL ES 3.0, checked with the
// reference compiler (skipped where glslangValidator is not installed; tools/setup.sh installs it).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/gl_shaders.h"

namespace hm::desktop {
namespace {

// The compiler's verdict and its messages for one stage.
std::pair<bool, std::string> validate(const std::filesystem::path& file, const std::string& source) {
  std::ofstream(file) << source;
  const std::string command = "glslangValidator '" + file.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {false, "could not run glslangValidator"};
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  return {pclose(pipe) == 0, output};
}

TEST(ShaderDialectsTest, EveryProgramCompilesForDesktopAndPhones) {
  if (std::system("command -v glslangValidator >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "glslangValidator is not installed";
  }
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "hollowmarch_shaders";
  std::filesystem::create_directories(folder);
  for (const GlslDialect dialect : {GlslDialect::desktop_330, GlslDialect::es_300}) {
    const std::string tag = dialect == GlslDialect::desktop_330 ? "gl330" : "es300";
    for (const ShaderProgramSource& program : kShaderPrograms) {
      for (const auto& [stage, body] :
           {std::pair{"vert", program.vertex}, std::pair{"frag", program.fragment}}) {
        const std::filesystem::path file = folder / (std::string(program.name) + "_" + tag + "." + stage);
        const auto [ok, messages] = validate(file, shader_source(body, dialect));
        EXPECT_TRUE(ok) << file.filename() << "\n" << messages;
      }
    }
  }
}

}  // namespace
}  // namespace hm::desktop
