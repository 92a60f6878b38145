/*
 * Turns OBJ text into a Mesh in one pass, line by line. Statements for positions, normals and
 * texture coordinates fill lists in file order; each face corner then looks its entries up there
 * and becomes a mesh vertex, shared by corners with the same three indices. Because lookups happen
 * as a face is read, it can only name entries above it. The first bad line ends the read, and the
 * checks on the whole mesh come last.
 */
#include "platform/render/obj_mesh_parser.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace hm::render {

using engine::Vec2;
using engine::Vec3;

namespace {

// One corner of a face: 0-based indices into the file's lists, -1 where the corner has none.
struct Corner {
  long position = -1;
  long uv = -1;
  long normal = -1;
  bool operator==(const Corner&) const = default;
};

// The factors keep equal uv and normal indices from cancelling out in the XOR.
struct CornerHash {
  std::size_t operator()(const Corner& c) const noexcept {
    return std::hash<long>{}(c.position) ^ (std::hash<long>{}(c.uv) * 31u) ^
           (std::hash<long>{}(c.normal) * 1009u);
  }
};

// Cuts the first word off `line` and returns it, or an empty view when none is left. Counting '\r'
// as a blank lets files with CRLF line ends parse.
std::string_view next_word(std::string_view& line) {
  const std::size_t start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const std::size_t end = line.find_first_of(" \t\r");
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return word;
}

bool parse_float(const std::string_view word, float& out) {
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // The whole word must be used up, so "1.5x" fails; from_chars accepts "inf" and "nan", which
  // isfinite turns away.
  return ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(out);
}

// A missing number arrives as an empty word and fails; words after the first `count` are ignored,
// such as a fourth value on a "v" line.
bool parse_floats(std::string_view line, float* out, const int count) {
  for (int i = 0; i < count; ++i) {
    if (!parse_float(next_word(line), out[i])) return false;
  }
  return true;
}

// An OBJ index (1-based, or negative counting back from the end) to 0-based; -1 when out of range.
long resolve_index(const std::string_view word, const std::size_t count) {
  // With 8 entries, "3" gives 2 and "-1" gives 7, while "0", "9" and "-9" give -1.
  long value = 0;
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || ptr != word.data() + word.size() || value == 0) return -1;
  const long size = static_cast<long>(count);
  const long index = value > 0 ? value - 1 : size + value;
  return index >= 0 && index < size ? index : -1;
}

class ObjReader {
 public:
  std::optional<Mesh> read(std::string_view text, std::string& error) {
    int line_number = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ++line_number;
      std::string fault;
      if (!read_line(line, fault)) {
        error = "line " + std::to_string(line_number) + ": " + fault;
        return std::nullopt;
      }
    }
    // The last run of faces has no "usemtl" after it to close it.
    close_submesh();
    if (mesh_.indices.empty()) {
      error = "no faces";
      return std::nullopt;
    }
    // Corners without a normal or uv got zeros as fillers. If no corner in the file had one,
    // normals are computed and the uvs dropped; if only some did, the fillers stay.
    if (!has_normals_) mesh_.recalculate_normals();
    if (!has_uvs_) mesh_.uvs.clear();
    if (!mesh_.validate(error)) return std::nullopt;
    mesh_.recalculate_bounds();
    // Moves the result out, so a reader serves one text only; parse_obj_mesh makes a new one per
    // call.
    return std::move(mesh_);
  }

 private:
  bool read_line(std::string_view line, std::string& fault) {
    const std::string_view keyword = next_word(line);
    if (keyword == "v") return read_vector3(line, positions_, fault, "position");
    if (keyword == "vn") return read_vector3(line, normals_, fault, "normal");
    if (keyword == "vt") {
      float uv[2];
      if (!parse_floats(line, uv, 2)) {
        fault = "texture coordinate needs two numbers";
        return false;
      }
      uvs_.push_back({uv[0], uv[1]});
      return true;
    }
    if (keyword == "f") return read_face(line, fault);
    if (keyword == "usemtl") close_submesh();
    return true;
  }

  bool read_vector3(const std::string_view line, std::vector<Vec3>& out, std::string& fault,
                    const char* what) {
    float v[3];
    if (!parse_floats(line, v, 3)) {
      fault = std::string(what) + " needs three numbers";
      return false;
    }
    if (out.size() >= Mesh::kMaxVertices) {
      fault = "too many entries";
      return false;
    }
    out.push_back({-v[0], v[1], v[2]});  // right-handed file to the left-handed game
    return true;
  }

  // Splits a face of n corners into n - 2 triangles around its first corner. A quad with vertices
  // 0 1 2 3 becomes (0, 2, 1) and (0, 3, 2). The index limit is tested before anything is added.
  bool read_face(std::string_view line, std::string& fault) {
    corners_.clear();
    for (std::string_view word = next_word(line); !word.empty(); word = next_word(line)) {
      std::optional<std::uint32_t> vertex = read_corner(word, fault);
      if (!vertex) return false;
      corners_.push_back(*vertex);
    }
    if (corners_.size() < 3) {
      fault = "a face needs at least three corners";
      return false;
    }
    if (mesh_.indices.size() + (corners_.size() - 2) * 3 > Mesh::kMaxIndices) {
      fault = "too many faces";
      return false;
    }
    // With X mirrored, the reversed fan keeps each front face on the side the file meant.
    for (std::size_t i = 1; i + 1 < corners_.size(); ++i) {
      mesh_.indices.insert(mesh_.indices.end(), {corners_[0], corners_[i + 1], corners_[i]});
    }
    return true;
  }

  // Takes "7", "7/2", "7//3" or "7/2/3" and returns the mesh vertex for that combination, adding
  // it on first sight. A position used with two different normals therefore becomes two vertices.
  std::optional<std::uint32_t> read_corner(const std::string_view word, std::string& fault) {
    Corner corner;
    const std::size_t first_slash = word.find('/');
    corner.position = resolve_index(word.substr(0, first_slash), positions_.size());
    if (corner.position < 0) {
      fault = "position index \"" + std::string(word) + "\" is not in the file";
      return std::nullopt;
    }
    if (first_slash != std::string_view::npos) {
      const std::string_view rest = word.substr(first_slash + 1);
      const std::size_t second_slash = rest.find('/');
      const std::string_view uv_word = rest.substr(0, second_slash);
      if (!uv_word.empty()) {
        corner.uv = resolve_index(uv_word, uvs_.size());
        if (corner.uv < 0) {
          fault = "texture coordinate index \"" + std::string(word) + "\" is not in the file";
          return std::nullopt;
        }
      }
      if (second_slash != std::string_view::npos) {
        corner.normal = resolve_index(rest.substr(second_slash + 1), normals_.size());
        if (corner.normal < 0) {
          fault = "normal index \"" + std::string(word) + "\" is not in the file";
          return std::nullopt;
        }
      }
    }
    if (const auto found = vertices_.find(corner); found != vertices_.end()) return found->second;
    if (mesh_.positions.size() >= Mesh::kMaxVertices) {
      fault = "too many vertices";
      return std::nullopt;
    }
    const auto vertex = static_cast<std::uint32_t>(mesh_.positions.size());
    mesh_.positions.push_back(positions_[static_cast<std::size_t>(corner.position)]);
    // All three lists grow together, fillers included, so that one index fits each of them.
    mesh_.normals.push_back(corner.normal >= 0 ? normals_[static_cast<std::size_t>(corner.normal)]
                                               : Vec3::zero());
    mesh_.uvs.push_back(corner.uv >= 0 ? uvs_[static_cast<std::size_t>(corner.uv)] : Vec2{});
    has_normals_ = has_normals_ || corner.normal >= 0;
    has_uvs_ = has_uvs_ || corner.uv >= 0;
    vertices_.emplace(corner, vertex);
    return vertex;
  }

  // Ends the current submesh at the last index so far. After 6 indices, a "usemtl" and 3 more, the
  // ranges are {0, 6} and {6, 3}; a "usemtl" with no faces since the last one adds nothing.
  void close_submesh() {
    const auto end = static_cast<std::uint32_t>(mesh_.indices.size());
    if (end > submesh_start_) mesh_.submeshes.push_back({submesh_start_, end - submesh_start_});
    submesh_start_ = end;
  }

  // These three hold the file's own entries, which corners index; mesh_ holds the merged vertices.
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::unordered_map<Corner, std::uint32_t, CornerHash> vertices_;
  std::vector<std::uint32_t> corners_;
  std::uint32_t submesh_start_ = 0;
  bool has_normals_ = false;
  bool has_uvs_ = false;
  Mesh mesh_;
};

}  // namespace

std::optional<Mesh> parse_obj_mesh(const std::string_view text, std::string& error) {
  return ObjReader{}.read(text, error);
}

}  // namespace hm::render
