// A damaged mesh, texture or material file gives one error line naming the file and a magenta
// stand-in, so the scene that names it still loads and shows where the art is broken.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_assets.h"
#include "platform/render/stand_ins.h"
#include "platform/render/texture.h"

namespace hm::render {
namespace {

class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) / "hollowmarch_stand_ins";
    std::filesystem::create_directories(folder_);
    cache_.set_root(folder_);
    register_render_assets(cache_);
    engine::Log::clear_capture();
  }

  void write(const std::string& name, const std::string& bytes) { std::ofstream(folder_ / name) << bytes; }

  std::size_t errors_naming(const std::string& name) const {
    std::size_t count = 0;
    for (const engine::LogLine& line : engine::Log::captured()) {
      if (line.level == engine::LogLevel::error && line.text.find(name) != std::string::npos) ++count;
    }
    return count;
  }

  std::filesystem::path folder_;
  engine::AssetCache cache_;
};

TEST_F(StandInTest, DamagedFilesLoadAsMagentaStandInsWithOneErrorEach) {
  write("broken.png", "not a picture at all");
  write("broken.obj", "v 0 0 0\nf 1 2 3\n");
  write("broken.material", "{\"color\": \"red\"}");
  std::string error;
  for (int pass = 0; pass < 2; ++pass) {  // the second load comes from the cache: no second line
    const auto texture = cache_.load(engine::type_key_of<Texture>(), "broken.png", error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->data, stand_in_texture());
    const auto mesh = cache_.load(engine::type_key_of<Mesh>(), "broken.obj", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->data, stand_in_mesh());
    const auto material = cache_.load(engine::type_key_of<Material>(), "broken.material", error);
    ASSERT_TRUE(material) << error;
    EXPECT_EQ(std::static_pointer_cast<const Material>(material->data)->texture.get(),
              stand_in_texture().get());
  }
  EXPECT_EQ(errors_naming("broken.png"), 1u);
  EXPECT_EQ(errors_naming("broken.obj"), 1u);
  EXPECT_EQ(errors_naming("broken.material"), 1u);
  std::string why;
  EXPECT_TRUE(stand_in_mesh()->validate(why)) << why;
  const Image& checker = stand_in_texture()->image;
  ASSERT_EQ(checker.width, 64);
  EXPECT_EQ(checker.rgba[0], 255);    // magenta in the top-left square
  EXPECT_EQ(checker.rgba[8 * 4], 0);  // black in the next one
}

}  // namespace
}  // namespace hm::render
