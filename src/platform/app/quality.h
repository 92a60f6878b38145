#pragma once
// Graphics quality: the project's ordered list of quality levels with the current one, and the
// master texture limit (how many halvings of texture size the renderer applies).

#include <string>
#include <vector>

namespace hm::app {

class Quality {
 public:
  // Highest master texture limit: 3 draws textures at an eighth of their size per side.
  static constexpr int kMaxTextureLimit = 3;

  // The configured levels, lowest first. Never empty.
  static const std::vector<std::string>& names();
  // Replaces the list (project data); an empty list is refused with an error line. The current
  // level is kept when it still exists, otherwise it becomes the highest new level.
  static bool set_names(std::vector<std::string> names);

  // Index of the current level into names().
  static int level();
  static const std::string& level_name();
  // Selects a level; an index outside the list is refused with a warning and changes nothing.
  static bool set_level(int index);

  // 0 keeps full texture detail; each step halves texture width and height. Values outside
  // 0..kMaxTextureLimit are refused with a warning and change nothing.
  static int master_texture_limit();
  static bool set_master_texture_limit(int limit);

  // Back to the default list ("Very Low" to "Very High"), level "Medium", texture limit 0.
  static void reset();
};

}  // namespace hm::app
