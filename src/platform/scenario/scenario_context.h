#pragma once
// What a scenario step works with: the World, the frame time, the script's folder, and the lookups
// that steps share.
//
// Object selectors: "Root/Child" (a path of names from a root, inactive objects included),
// "tag:Player" (the first active object with the tag), "type:LevelController" (the object of the
// first active component of that type). A member is written "Type.member"; with "on SELECTOR" it is
// looked for on that object, otherwise on the first active component of the type.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/scenario/scenario_scene_provider.h"
#include "platform/scenario/scenario_script.h"

namespace hm::scenario {

class ScenarioContext {
 public:
  ScenarioContext(engine::World& world, ScenarioSceneProvider& scenes, float frame_seconds,
                  std::filesystem::path script_folder);

  engine::World& world() const { return world_; }
  ScenarioSceneProvider& scenes() const { return scenes_; }
  float frame_seconds() const { return frame_seconds_; }  // unscaled seconds per frame
  const std::filesystem::path& script_folder() const { return folder_; }

  // Runs `count` frames.
  void run_frames(std::uint64_t count) const;

  // The object a selector names; null with `why` set when there is none.
  engine::GameObject* find_object(std::string_view selector, std::string& why) const;
  // "Type.member" split into its type and member; nullopt with `why` set for an unknown type.
  struct Member {
    const engine::TypeInfo* type = nullptr;
    std::string name;
  };
  std::optional<Member> parse_member(std::string_view word, std::string& why) const;
  // The component of `type` on the object selected by `selector`, or the first active one of the type
  // when `selector` is empty; null with `why` set.
  engine::Component* find_component(const engine::TypeInfo& type, std::string_view selector,
                                    std::string& why) const;

 private:
  engine::World& world_;
  ScenarioSceneProvider& scenes_;
  float frame_seconds_;
  std::filesystem::path folder_;
};

// Number words; nullopt when the word is not one.
std::optional<std::int64_t> parse_integer(std::string_view word);
std::optional<float> parse_float(std::string_view word);
std::optional<bool> parse_bool(std::string_view word);

// For steps of the form "VERB Type.member [on SELECTOR] ...": the selector (empty when absent) and
// the index of the first word after it.
struct MemberTarget {
  std::string selector;
  std::size_t next = 0;
};
MemberTarget read_member_target(const ScenarioStep& step, std::size_t member_index);

}  // namespace hm::scenario
