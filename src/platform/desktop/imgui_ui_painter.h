#pragma once
// Paints a UI draw list with Dear ImGui's draw lists and its OpenGL 3 backend: rectangles (plain,
// textured, or a clockwise radial fill), and text runs placed by their alignment and wrapped to their
// rectangle. Pictures named by asset path load once through the asset cache and upload through the
// renderer's GPU cache. Text is drawn in the game's font (HudFont) at the run's size. Owns the ImGui
// context, so it lives inside the GL context (the
// renderer holds both).

#include <imgui.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/desktop/gl_resource_cache.h"
#include "platform/desktop/hud_font.h"
#include "platform/engine/string_hash.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"

namespace hm::desktop {

class ImGuiUiPainter {
 public:
  // Null with `error` when ImGui's OpenGL backend cannot start in the current context.
  static std::unique_ptr<ImGuiUiPainter> create(std::string& error);
  ImGuiUiPainter(const ImGuiUiPainter&) = delete;
  ImGuiUiPainter& operator=(const ImGuiUiPainter&) = delete;
  ~ImGuiUiPainter();

  // Paints `list` over what is drawn so far, on a screen of `width` x `height` pixels.
  void paint(const ui::UiDrawList& list, int width, int height, GlResourceCache& gpu);

 private:
  explicit ImGuiUiPainter(ImGuiContext* context) : context_(context) {}
  const render::Texture* texture_of(std::string_view path);
  void paint_rect(ImDrawList& draw, const ui::UiDrawList& list, const ui::UiDrawCommand& command,
                  GlResourceCache& gpu);
  void paint_radial(ImDrawList& draw, const ui::UiDrawCommand& command, ImTextureID texture, ImVec2 uv_min,
                    ImVec2 uv_max) const;
  void paint_text(ImDrawList& draw, const ui::UiDrawList& list, const ui::UiDrawCommand& command) const;

  ImGuiContext* context_ = nullptr;
  HudFont font_;
  // Null entries remember paths that failed, so each is reported once.
  std::unordered_map<std::string, std::shared_ptr<const render::Texture>, engine::StringHash, std::equal_to<>>
      textures_;
};

}  // namespace hm::desktop
