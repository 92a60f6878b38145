/*
 * Reads a script file line by line into steps, keeping each line's text beside its words so that
 * handlers can use either form. Blank and comment lines yield no step but still count towards line
 * numbers. One bad line rejects the whole script.
 */
#include "platform/scenario/scenario_script.h"

#include <fstream>

namespace hm::scenario {

std::string_view ScenarioStep::rest_from(std::size_t index) const {
  if (index >= starts.size()) return {};
  // The view points into `text`, so it must not outlive the step. For a quoted word it begins at
  // the opening quote, which `words` leaves out.
  return std::string_view(text).substr(starts[index]);
}

std::optional<std::vector<std::string>> split_words(std::string_view line, std::vector<std::size_t>& starts,
                                                    std::string& error) {
  std::vector<std::string> words;
  starts.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    // '\r' counts as blank, so scripts with Windows line ends split the same way.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    starts.push_back(i);
    std::string word;
    // A quote opens a quoted word only at the word's start: a"b c" splits into a"b and c". There
    // is no escape for a quote inside quotes, while "" gives an empty word.
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "a quote is not closed";
        return std::nullopt;
      }
      word = std::string(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<ScenarioScript> read_script(const std::filesystem::path& file, std::string& error) {
  // A folder or a device (/dev/zero) would read as no steps, or never end.
  std::error_code ec;
  // The overload with an error code returns false for a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = file.string() + ": the scenario is not a regular file";
    return std::nullopt;
  }
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": the scenario cannot be opened";
    return std::nullopt;
  }
  ScenarioScript script;
  script.file = file;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    // '#' starts a comment only as the first non-blank character; later in a line it is part of a
    // word.
    if (first == std::string::npos || line[first] == '#') continue;
    ScenarioStep step;
    step.line = number;
    // Stored with its indentation, because `starts` holds offsets into this exact line.
    step.text = line;
    std::string why;
    auto words = split_words(line, step.starts, why);
    if (!words) {
      error = file.string() + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    step.words = std::move(*words);
    script.steps.push_back(std::move(step));
  }
  if (script.steps.empty()) {
    error = file.string() + ": the scenario has no steps, so it checks nothing";
    return std::nullopt;
  }
  return script;
}

}  // namespace hm::scenario
