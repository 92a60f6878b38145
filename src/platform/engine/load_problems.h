#pragma once
// The problems found in one scene or template file, each a line that names the file, the object and
// the field: "levels/level_00.json: object 'door': component Door, field 'speed': expected a number".

#include <string>
#include <string_view>
#include <vector>

namespace hm::engine {

class LoadProblems {
 public:
  explicit LoadProblems(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  // Where the next problems are: an object's label, then a component type and a field name (each may be
  // empty).
  void set_place(std::string object, std::string component = {}, std::string field = {});
  // At most kMaxKeptLines problems keep their line; the rest are counted.
  static constexpr std::size_t kMaxKeptLines = 100;

  void add(std::string_view message);
  // Where the problems are now, as a line starts: "levels/level_00.json: object 'door': component
  // Door, field 'speed'". For a fault that is reported but does not fail the file.
  std::string place() const;
  bool empty() const { return count_ == 0; }
  std::size_t count() const { return count_; }
  const std::vector<std::string>& lines() const { return lines_; }
  // Writes the kept lines to the engine log as errors, then one line with how many more there were.
  void log() const;

 private:
  std::string file_;
  std::string object_;
  std::string component_;
  std::string field_;
  std::vector<std::string> lines_;
  std::size_t count_ = 0;
};

}  // namespace hm::engine
