#pragma once
// The World holds every scene object and component, runs the frame loop in its fixed order, and
// answers searches, messages, clones, destruction and scene loads.
//
// Frame order: poll input; advance clocks; first-frame callbacks; physics steps (physics-step
// callbacks, world step, contacts); every-frame callbacks; delayed calls then sequences;
// after-frame callbacks; GUI pass and rendering; end of frame (destructions, then a scene load).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/callback_list.h"
#include "platform/engine/clock.h"
#include "platform/engine/delayed_calls.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/remap_table.h"
#include "platform/engine/scene_provider.h"
#include "platform/engine/sequence_scheduler.h"
#include "platform/engine/string_hash.h"
#include "platform/engine/type_key.h"
#include "platform/engine/value.h"
#include "platform/engine/world_system.h"

namespace hm::engine {

class World {
 public:
  World();  // becomes the current world until destroyed
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  static World& current();
  static bool has_current();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  SequenceScheduler& sequences() { return sequences_; }
  DelayedCalls& delayed_calls() { return delayed_calls_; }
  Random& random() { return random_; }

  // Frame-loop participants, run in the order they were added. The World owns them.
  template <class S, class... Args>
  S& add_system(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *system;
    systems_.push_back(std::move(system));
    found_systems_.clear();
    return ref;
  }
  // The first system that is an S. The answer is kept per type until a system is added: components
  // ask for theirs as they come and go, hundreds of times when a level is cloned or destroyed.
  template <class S>
  S* find_system() const {
    const TypeKey key = type_key_of<S>();
    for (const FoundSystem& found : found_systems_) {
      if (found.key == key) return static_cast<S*>(found.system);
    }
    S* typed = nullptr;
    for (const auto& system : systems_) {
      typed = dynamic_cast<S*>(system.get());
      if (typed != nullptr) break;
    }
    found_systems_.push_back({key, typed});
    return typed;
  }
  bool headless() const { return headless_; }
  void set_headless(bool headless) { headless_ = headless; }

  // Runs one frame; `unscaled_seconds` of real time have passed.
  void step(float unscaled_seconds);
  // Ends the loop: systems shut down (the preference store commits).
  void shutdown();

  // --- Objects ------------------------------------------------------------------------------
  GameObject& create_object(std::string name = "GameObject", GameObject* parent = nullptr);
  // A template root: kept apart from the scene, never called back, never found by searches.
  GameObject& create_template(std::string name);
  GameObject* object(SlotId id) const;
  Component* component(SlotId id) const;

  // Deep copy of `source` and all below it at a world position and rotation (under `parent` when
  // given); references inside the copy point into the copy, references outside stay.
  GameObject* clone(const GameObject& source, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  // Without a parent the copy keeps the source's world placement; under one, its local placement.
  GameObject* clone(const GameObject& source, GameObject* parent = nullptr);

  void destroy(GameObject& object);                       // at the end of this frame
  void destroy(GameObject& object, float delay_seconds);  // after a delay of game time
  void destroy_now(GameObject& object);
  void destroy(Component& component);                // one component, at the end of the frame
  void keep_across_scene_loads(GameObject& object);  // the root of `object` survives loads

  // Objects built while a batch is open get no callbacks until the batch closes; then each object,
  // in creation order, runs creation and enable callbacks of its components. Batches nest.
  void begin_batch();
  void end_batch();

  // --- Searches (active objects only, creation order) ----------------------------------------
  template <class T>
  T* find_first_of_type() const;
  // The same search by a registered type's key (for callers that know a type only by its name).
  Component* find_first_of_type(TypeKey key) const;
  template <class T>
  std::vector<T*> find_all_of_type() const;
  // The same into `out` (cleared first; keeps its storage), for searches made every frame.
  template <class T>
  void find_all_of_type(std::vector<T*>& out) const;
  GameObject* find_with_tag(std::string_view tag) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  // The same into `out` (cleared first; keeps its storage), for searches made every frame.
  void find_all_with_tag(std::string_view tag, std::vector<GameObject*>& out) const;
  std::size_t count_with_tag(std::string_view tag) const;
  // An active root object by name, or a path "Root/Child/Grandchild".
  GameObject* find(std::string_view path) const;

  // --- Messages -------------------------------------------------------------------------------
  // Components of the object that have an operation of that name run it; no receiver is needed.
  // Returns how many ran.
  int send_message(GameObject& object, std::string_view operation, const Value& argument = {});
  int send_message_upwards(GameObject& object, std::string_view operation, const Value& argument = {});
  int broadcast_message(GameObject& object, std::string_view operation, const Value& argument = {});

  // --- Scenes ---------------------------------------------------------------------------------
  void set_scene_provider(SceneProvider* provider) { scene_provider_ = provider; }
  // Takes effect at the end of the frame; false (with an error line) for an unknown name.
  bool load_scene(std::string_view name);
  // Unloads the current scene and builds the named one at once (start-up, tests). False, with an error
  // line, when the name is unknown or the scene's file is refused or cannot be built.
  bool load_scene_now(std::string_view name);
  const std::string& active_scene_name() const { return active_scene_; }
  void set_active_scene_name(std::string name) { active_scene_ = std::move(name); }

  // All live objects in creation order, for tools (the scenario printer, asset checks).
  std::vector<GameObject*> all_objects() const;
  std::size_t object_count() const { return live_objects_; }

  // --- Internal, for GameObject and Component ---------------------------------------------------
  void on_component_added(GameObject& object, Component& component);
  void set_object_active(GameObject& object, bool active);
  // Recomputes the active-in-hierarchy flags below `object` and runs enable or disable callbacks.
  void update_activity(GameObject& object);
  void set_component_enabled(Component& component, bool enabled);
  void retag(GameObject& object, const std::string& old_tag);

 private:
  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    std::uint32_t generation = 1;
  };
  struct TimedDestroy {
    ObjectHandle object;
    double due;
  };

  GameObject& allocate_object(std::string name, bool is_template, const std::string* tag = nullptr);
  SlotId allocate_component_slot(Component& component);
  void collect_subtree(const GameObject& root, std::vector<GameObject*>& out) const;
  void wake(GameObject& target);  // creation + enable callbacks of one newly live object
  void enable_callbacks(Component& component);
  void refresh_live(Component& component);
  void index_component(Component& component);
  void unindex_component(Component& component);
  void index_tag(GameObject& object);
  void unindex_tag(GameObject& object, const std::string& tag);
  void unindex_tags(const std::vector<SlotId>& ids);  // a subtree about to be freed, in one pass per tag
  void run_starts();
  void run_physics();
  void destroy_pending();
  void destroy_subtree(GameObject& root);
  void free_object(GameObject& object);
  bool perform_scene_load();  // true when the requested scene was built
  void unload_scene();
  int message_to(GameObject& object, std::string_view operation, const Value& argument);
  void copy_subtree(const GameObject& source, GameObject* parent, RemapTable& table,
                    std::vector<std::pair<const GameObject*, GameObject*>>& pairs);

  Clock clock_;
  SequenceScheduler sequences_{clock_};
  DelayedCalls delayed_calls_{clock_};
  Random random_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  struct FoundSystem {
    TypeKey key;
    void* system;  // an S*, null when no system is one
  };
  mutable std::vector<FoundSystem> found_systems_;
  bool headless_ = true;
  bool shut_down_ = false;

  std::vector<ObjectSlot> objects_;
  std::vector<std::uint32_t> free_objects_;
  std::vector<ComponentSlot> components_;
  std::vector<std::uint32_t> free_components_;
  std::uint64_t next_serial_ = 1;
  std::size_t live_objects_ = 0;

  CallbackList update_list_;
  CallbackList late_update_list_;
  CallbackList fixed_update_list_;
  CallbackList gui_list_;
  std::vector<SlotId> pending_starts_;
  std::vector<SlotId> pending_destroy_;
  std::vector<SlotId> pending_component_destroy_;
  std::vector<TimedDestroy> timed_destroy_;
  std::vector<SlotId> batch_objects_;
  int batch_depth_ = 0;

  // Every indexed component of a type, in indexing order, and the last search's answer over them:
  // most of a scene may stand inactive (templates kept in the scene), and searches made every frame
  // would look at each of those objects again. The answer stands until a component of the type is
  // indexed or unindexed (`found_at` cleared) or any object's activity or destruction changes
  // (`activity_version_` moves on).
  struct TypeIndex {
    std::vector<Component*> components;
    std::vector<Component*> found;  // active, not destroyed, not being destroyed
    std::uint64_t found_at = 0;     // the activity version `found` was made at; 0 when stale
  };
  const std::vector<Component*>* found_of_type(TypeKey key) const;
  void activity_changed() { ++activity_version_; }

  mutable std::unordered_map<TypeKey, TypeIndex> by_type_;
  std::uint64_t activity_version_ = 1;
  std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> by_tag_;

  SceneProvider* scene_provider_ = nullptr;
  std::string active_scene_;
  std::string requested_scene_;

  World* previous_ = nullptr;
};

template <class T>
T* World::find_first_of_type() const {
  return static_cast<T*>(find_first_of_type(type_key_of<T>()));
}

template <class T>
std::vector<T*> World::find_all_of_type() const {
  std::vector<T*> out;
  find_all_of_type(out);
  return out;
}

template <class T>
void World::find_all_of_type(std::vector<T*>& out) const {
  out.clear();
  const std::vector<Component*>* found = found_of_type(type_key_of<T>());
  if (found == nullptr) return;
  for (Component* c : *found) out.push_back(static_cast<T*>(c));
}

}  // namespace hm::engine
