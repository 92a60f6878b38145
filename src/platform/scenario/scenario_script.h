#pragma once
// A scenario script: one step per line, words separated by spaces, "double quotes" around a word
// that holds spaces, '#' starting a comment line. See docs/scenarios.md.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm::scenario {

struct ScenarioStep {
  int line = 0;                     // 1-based line number in the script
  std::string text;                 // the line as written, for failure reports
  std::vector<std::string> words;   // words[0] is the verb
  std::vector<std::size_t> starts;  // where each word begins in `text`

  // The rest of the line from word `index` on, as written (JSON values keep their spaces).
  std::string_view rest_from(std::size_t index) const;
};

struct ScenarioScript {
  std::filesystem::path file;
  std::vector<ScenarioStep> steps;
};

// Splits one line into words; nullopt with `error` set for an unclosed quote.
std::optional<std::vector<std::string>> split_words(std::string_view line, std::vector<std::size_t>& starts,
                                                    std::string& error);

// Reads a script; nullopt with `error` set ("file:line: why") when it cannot be read or split.
std::optional<ScenarioScript> read_script(const std::filesystem::path& file, std::string& error);

}  // namespace hm::scenario
