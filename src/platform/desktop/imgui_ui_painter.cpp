/*
 * Turns UI draw commands into ImGui draw-list geometry and has the OpenGL 3 backend draw it.
 * create makes the context, starts the backend and loads the font; each paint call with commands
 * then runs one whole ImGui frame, sending every drawable command to paint_rect or paint_text
 * inside its own clip rectangle. Pictures go through texture_of and then the GPU cache, and
 * partial fills go to paint_radial, which writes its own triangles.
 */
#include "platform/desktop/imgui_ui_painter.h"

#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"
#include "platform/render/runtime_textures.h"

namespace hm::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

// Channels outside 0 to 1 are cut to that range, so a red of 1.5 draws as full red.
ImU32 packed(const engine::Color c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                               std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

// ImGui's OpenGL backend takes the GL texture name carried in its pointer-typed texture id.
ImTextureID texture_id(const GLuint texture) {
  return reinterpret_cast<ImTextureID>(
      static_cast<std::uintptr_t>(texture));  // NOLINT(performance-no-int-to-ptr)
}

// Rectangles from scene data may be anything; ImGui wants finite, ordered corners.
bool drawable(const ui::GuiRect& r) {
  // Empty and negative sizes are refused too, so the code behind this check can divide by the
  // width and height.
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
         r.width > 0.0f && r.height > 0.0f;
}

// Where a line of `width` pixels starts across `rect`, and where a block of `height` starts down it.
float aligned_x(const ui::GuiRect& rect, const float width, const ui::TextAlignment alignment) {
  switch (alignment) {
    case ui::TextAlignment::upper_center:
    case ui::TextAlignment::middle_center:
    case ui::TextAlignment::lower_center:
      // A line wider than the rectangle hangs over both sides equally: 120 pixels in a width of
      // 100 start 10 to the left of it.
      return rect.x + (rect.width - width) * 0.5f;
    case ui::TextAlignment::upper_right:
    case ui::TextAlignment::middle_right:
    case ui::TextAlignment::lower_right:
      return rect.x + rect.width - width;
    default:
      return rect.x;
  }
}

float aligned_y(const ui::GuiRect& rect, const float height, const ui::TextAlignment alignment) {
  switch (alignment) {
    case ui::TextAlignment::middle_left:
    case ui::TextAlignment::middle_center:
    case ui::TextAlignment::middle_right:
      return rect.y + (rect.height - height) * 0.5f;
    case ui::TextAlignment::lower_left:
    case ui::TextAlignment::lower_center:
    case ui::TextAlignment::lower_right:
      return rect.y + rect.height - height;
    default:
      return rect.y;
  }
}

// Calls `line(begin, end)` for each line of `text` broken at newlines and wrapped to `wrap_width`.
template <class Line>
void for_each_line(const ImFont& font, const float scale, const char* begin, const char* end,
                   const float wrap_width, Line&& line) {
  const char* cursor = begin;
  while (cursor < end) {
    const char* paragraph_end = std::find(cursor, end, '\n');
    const char* line_end = cursor;
    // The body runs at least once, so an empty paragraph between two newlines still counts as a
    // line. There line_end steps one past paragraph_end, and the min below brings the line back to
    // empty.
    do {
      // ImGui wants the ratio of drawn size to baked size here, not a size in pixels.
      line_end = font.CalcWordWrapPositionA(scale, cursor, paragraph_end, wrap_width);
      // A word wider than the rectangle still takes at least one character per line.
      if (line_end == cursor) line_end = cursor + 1;
      line(cursor, std::min(line_end, paragraph_end));
      cursor = line_end;
      while (cursor < paragraph_end && *cursor == ' ') ++cursor;
    } while (cursor < paragraph_end);
    // Starts again from paragraph_end, as cursor may already be one beyond it, and steps over the
    // newline if there is one.
    cursor = paragraph_end + (paragraph_end < end ? 1 : 0);
    if (paragraph_end < end && cursor == end) line(end, end);  // a trailing newline ends in an empty line
  }
}

}  // namespace

std::unique_ptr<ImGuiUiPainter> ImGuiUiPainter::create(std::string& error) {
  ImGuiContext* context = ImGui::CreateContext();
  // CreateContext puts back a context that was current before it, so the new one has to be
  // selected explicitly.
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own state is worth a file
  io.LogFilename = nullptr;
  io.DeltaTime = 1.0f / 60.0f;  // only its draw lists are used, never its clock
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "Dear ImGui's OpenGL 3 backend did not start";
    // No painter exists yet whose destructor would free the context.
    ImGui::DestroyContext(context);
    return nullptr;
  }
  // From here the painter owns the context, and its destructor also shuts the backend down.
  std::unique_ptr<ImGuiUiPainter> painter(new ImGuiUiPainter(context));
  // The fonts have to be in the atlas before the first frame, when the backend bakes it and
  // uploads its texture.
  painter->font_.load_into_atlas();
  return painter;
}

// The backend keeps its state in the current ImGui context, so this one is selected first and
// destroyed last. The GL context must still be current for the shutdown. font_ is destroyed after
// this body, so its bytes outlast the atlas.
ImGuiUiPainter::~ImGuiUiPainter() {
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

// Null means that there is no picture, and paint_rect then draws the plain colour. Entries in
// textures_ are never dropped, so those pointers last as long as the painter; for a runtime
// picture no share is kept, so its pointer is for use at once.
const render::Texture* ImGuiUiPainter::texture_of(const std::string_view path) {
  // Downloaded pictures come and go with their images; they are not kept here.
  if (render::RuntimeTextures::is_runtime_name(path)) return render::RuntimeTextures::find(path).get();
  auto found = textures_.find(path);
  if (found == textures_.end()) {
    std::string error;
    std::shared_ptr<const render::Texture> texture;
    if (const std::optional<engine::LoadedAsset> loaded =
            engine::AssetCache::instance().load(engine::type_key_of<render::Texture>(), path, error)) {
      texture = std::static_pointer_cast<const render::Texture>(loaded->data);
    }
    if (texture == nullptr) {
      engine::Log::warning("UI picture '" + std::string(path) + "' cannot be drawn: " + error);
    }
    found = textures_.emplace(std::string(path), std::move(texture)).first;
  }
  return found->second.get();
}

void ImGuiUiPainter::paint(const ui::UiDrawList& list, const int width, const int height,
                           GlResourceCache& gpu) {
  if (list.commands().empty()) return;
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
  // The backend goes first: on first use it creates its shaders and the font texture, and
  // ImGui::NewFrame needs the atlas built by then.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  // The foreground list belongs to no ImGui window, so commands can be drawn straight in screen
  // pixels.
  ImDrawList& draw = *ImGui::GetForegroundDrawList();
  for (const ui::UiDrawCommand& command : list.commands()) {
    if (!drawable(command.rect) || !drawable(command.clip)) continue;
    // The true argument intersects this clip with the one in force, which is the whole display.
    // Skipped commands leave the loop body before the push, so pushes and pops stay paired.
    draw.PushClipRect(ImVec2(command.clip.x, command.clip.y),
                      ImVec2(command.clip.x + command.clip.width, command.clip.y + command.clip.height),
                      true);
    if (command.kind == ui::UiDrawKind::rect) {
      paint_rect(draw, list, command, gpu);
    } else {
      paint_text(draw, list, command);
    }
    draw.PopClipRect();
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiUiPainter::paint_rect(ImDrawList& draw, const ui::UiDrawList& list,
                                const ui::UiDrawCommand& command, GlResourceCache& gpu) {
  // A fill that is not finite counts as full, so bad data shows the whole rectangle. Full fills
  // are drawn as plain rectangles, and only those between 0 and 1 need the fan.
  const float fill = std::isfinite(command.radial_fill) ? std::clamp(command.radial_fill, 0.0f, 1.0f) : 1.0f;
  if (fill <= 0.0f) return;
  const ImVec2 min(command.rect.x, command.rect.y);
  const ImVec2 max(command.rect.x + command.rect.width, command.rect.y + command.rect.height);
  const ImU32 color = packed(command.color);
  const render::Texture* texture = command.asset.length == 0 ? nullptr : texture_of(list.view(command.asset));
  if (texture == nullptr) {
    // The atlas holds a white texel. With both uv corners on it, the fan shows the bare vertex
    // colour through the same textured path.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    if (fill >= 1.0f) {
      draw.AddRectFilled(min, max, color);
    } else {
      paint_radial(draw, command, ImGui::GetIO().Fonts->TexID, white, white);
    }
    return;
  }
  const ImTextureID id = texture_id(gpu.texture(*texture));
  const ImVec2 uv_min(command.uv.x, command.uv.y);
  const ImVec2 uv_max(command.uv.x + command.uv.width, command.uv.y + command.uv.height);
  if (fill >= 1.0f) {
    draw.AddImage(id, min, max, uv_min, uv_max, color);
  } else {
    paint_radial(draw, command, id, uv_min, uv_max);
  }
}

// Draws the fill as a fan of triangles from the centre to points on the rectangle's edge. A square
// filled to 0.25 has the angles -90, -45 and 0 degrees: straight up, the upper right corner and
// straight right. That makes two triangles from four vertices.
void ImGuiUiPainter::paint_radial(ImDrawList& draw, const ui::UiDrawCommand& command,
                                  const ImTextureID texture, const ImVec2 uv_min, const ImVec2 uv_max) const {
  const ui::GuiRect& r = command.rect;
  const float fill = std::clamp(command.radial_fill, 0.0f, 1.0f);
  const float half_w = r.width * 0.5f;
  const float half_h = r.height * 0.5f;
  const ImVec2 centre(r.x + half_w, r.y + half_h);
  // Angles grow clockwise on a +Y-down screen; the fill starts straight up. The rectangle's outline
  // bends only at its corners, so the fan needs the start, the corners it passes and the end.
  const float start = -kPi * 0.5f;
  const float corner = std::atan2(half_h, half_w);
  // In rising order: the upper right, lower right, lower left and upper left corners, then
  // straight up again after a full turn. The order keeps the fan's points in sequence.
  const std::array<float, 5> bends = {-corner, corner, kPi - corner, kPi + corner, kPi * 1.5f};
  const float end = start + fill * 2.0f * kPi;
  std::array<float, 6> angles{};
  std::size_t count = 0;
  angles[count++] = start;
  for (const float bend : bends) {
    if (bend < end) angles[count++] = bend;
  }
  // The loop takes only bends before the end, so an end lying exactly on a corner is added here,
  // once. The start, four corners and the end fill the six places at most.
  if (angles[count - 1] < end) angles[count++] = end;

  const ImU32 color = packed(command.color);
  const auto vertex = [&](const ImVec2 p) {
    // The uv follows the point's place in the rectangle, so a growing fill uncovers the picture
    // without stretching it.
    const float u = uv_min.x + (uv_max.x - uv_min.x) * (p.x - r.x) / r.width;
    const float v = uv_min.y + (uv_max.y - uv_min.y) * (p.y - r.y) / r.height;
    draw.PrimWriteVtx(p, ImVec2(u, v), color);
  };
  const auto outline = [&](const float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // The ray stops at whichever edge it meets first. In a 200 by 100 rectangle, angle 0 reaches
    // 100 pixels, to the right edge; the limit keeps a near-zero dy from being divided by.
    const float reach = std::min(std::abs(dx) > 1e-6f ? half_w / std::abs(dx) : 1e30f,
                                 std::abs(dy) > 1e-6f ? half_h / std::abs(dy) : 1e30f);
    return ImVec2(centre.x + dx * reach, centre.y + dy * reach);
  };

  const int triangles = static_cast<int>(count) - 1;
  draw.PushTextureID(texture);
  // The counts must match what is written below: three indices for each triangle, and one vertex
  // for each angle plus the centre. The texture is pushed first so that these indices fall into a
  // draw command that uses it.
  draw.PrimReserve(triangles * 3, static_cast<int>(count) + 1);
  // Read after PrimReserve, which may start a new vertex range and set this index back to 0.
  const auto base = static_cast<ImDrawIdx>(draw._VtxCurrentIdx);
  vertex(centre);
  for (std::size_t i = 0; i < count; ++i) vertex(outline(angles[i]));
  for (int i = 0; i < triangles; ++i) {
    draw.PrimWriteIdx(base);
    draw.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
    draw.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
  }
  draw.PopTextureID();
}

void ImGuiUiPainter::paint_text(ImDrawList& draw, const ui::UiDrawList& list,
                                const ui::UiDrawCommand& command) const {
  const std::string_view text = list.view(command.text);
  if (text.empty()) return;
  // The limits also keep the scale below above zero. Size 30 uses the 40 bake at a scale of 0.75.
  const float size = std::isfinite(command.font_size) ? std::clamp(command.font_size, 1.0f, 512.0f) : 14.0f;
  ImFont& font = *font_.for_size(size);
  const float scale = size / font.FontSize;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const ui::GuiRect& rect = command.rect;

  // The first pass only counts lines, because the block's height must be known before its top can
  // be placed. Three lines of size 20 centred in a height of 100 start 20 below the top. Both
  // passes need the same font, scale and width to break alike.
  int lines = 0;
  for_each_line(font, scale, begin, end, rect.width, [&](const char*, const char*) { ++lines; });
  float y = aligned_y(rect, static_cast<float>(lines) * size, command.alignment);
  const ImU32 color = packed(command.color);
  for_each_line(font, scale, begin, end, rect.width, [&](const char* line_begin, const char* line_end) {
    // Measured without a wrap width, as the line is already broken; each line is then aligned by
    // its own width.
    const float width = font.CalcTextSizeA(size, FLT_MAX, 0.0f, line_begin, line_end).x;
    draw.AddText(&font, size, ImVec2(aligned_x(rect, width, command.alignment), y), color, line_begin,
                 line_end);
    y += size;
  });
}

}  // namespace hm::desktop
