/*
 * Owns the objects and components of a running scene, drives them through each frame and decides
 * when their callbacks run. Objects and components sit in slots whose generation changes on
 * release, so an old id resolves to null. Creation and cloning can be batched, which holds
 * callbacks back until the whole group stands. Changes of activity feed the callback lists and the
 * cached searches. Ordinary destruction is queued and carried out near the end of step(), followed
 * by a requested scene change. Callbacks may destroy objects, so code here keeps ids across them
 * and looks up again.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/engine/log.h"
#include "platform/engine/registry.h"

namespace hm::engine {
namespace {

World* g_current = nullptr;

// Slot generations come from one counter for the whole process, so a handle kept past its World (in a
// static registry, say) never matches a slot of a later or nested World, whose slots would otherwise
// count from the same numbers. 0 is the null generation and is skipped when the counter wraps.
std::uint32_t fresh_generation() {
  static std::atomic<std::uint32_t> counter{0};
  std::uint32_t generation = counter.fetch_add(1, std::memory_order_relaxed) + 1;
  // At 4294967295 the addition wraps to 0, and this second draw gives 1.
  if (generation == 0) generation = counter.fetch_add(1, std::memory_order_relaxed) + 1;
  return generation;
}

// These positions index a component's list_index_ and must match the order of the lists and bits
// in refresh_live().
constexpr int kUpdateList = 0;
constexpr int kLateUpdateList = 1;
constexpr int kFixedUpdateList = 2;
constexpr int kGuiList = 3;

}  // namespace

GameObject* resolve_object(SlotId id) {
  return g_current != nullptr ? g_current->object(id) : nullptr;
}
Component* resolve_component(SlotId id) {
  return g_current != nullptr ? g_current->component(id) : nullptr;
}

// Worlds nest: the newest is current and its destructor puts the previous one back, so they must
// be destroyed in the reverse order of their creation.
World::World() : previous_(g_current) {
  g_current = this;
  found_systems_.reserve(16);  // so that a first search in a steady frame does not allocate
}

World::~World() {
  // Systems shut down while the objects still exist, then the objects go while the systems still
  // exist, so that destroy callbacks can reach them. The current World is switched back last
  // because handles resolve through it during all of this.
  shutdown();
  // Tear down with callbacks so that components release what they hold elsewhere (bodies, sounds).
  std::vector<GameObject*> roots;
  for (auto& slot : objects_) {
    if (slot.object && !slot.object->transform().parent()) roots.push_back(slot.object.get());
  }
  for (GameObject* root : roots) destroy_subtree(*root);
  sequences_.stop_all();
  systems_.clear();
  found_systems_.clear();
  g_current = previous_;
}

World& World::current() {
  assert(g_current != nullptr && "no World exists");
  return *g_current;
}

bool World::has_current() {
  return g_current != nullptr;
}

void World::shutdown() {
  // The destructor calls this too, so the flag keeps a system from being shut down twice after an
  // explicit call.
  if (shut_down_) return;
  shut_down_ = true;
  for (auto& system : systems_) system->shutdown(*this);
}

// ---------------------------------------------------------------------------------------------
// Objects and components
// ---------------------------------------------------------------------------------------------

GameObject* World::object(SlotId id) const {
  if (id.is_null() || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& slot = objects_[id.index];
  // A slot that was freed and reused carries another generation, so an id from before gives null
  // rather than the newcomer.
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Component* World::component(SlotId id) const {
  if (id.is_null() || id.index >= components_.size()) return nullptr;
  const ComponentSlot& slot = components_[id.index];
  return slot.generation == id.generation ? slot.component : nullptr;
}

GameObject& World::allocate_object(std::string name, bool is_template, const std::string* tag) {
  std::uint32_t index;
  if (!free_objects_.empty()) {
    // A reused slot already received its new generation in free_object(), so none is drawn here.
    index = free_objects_.back();
    free_objects_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objects_.size());
    objects_.emplace_back().generation = fresh_generation();
  }
  // The reference is taken after the possible growth of objects_, which can move the slots.
  ObjectSlot& slot = objects_[index];
  slot.object = std::make_unique<GameObject>(SlotId{index, slot.generation}, std::move(name), next_serial_++);
  GameObject& object = *slot.object;
  object.is_template_ = is_template;
  if (tag != nullptr) object.tag_ = *tag;
  // Templates stay out of the live count and the tag lists, which is why tag searches do not meet
  // them.
  if (!is_template) {
    ++live_objects_;
    index_tag(object);
  }
  return object;
}

GameObject& World::create_object(std::string name, GameObject* parent) {
  // Being a template is inherited from the parent, so a template's subtree is built without waking
  // anything.
  GameObject& object = allocate_object(std::move(name), parent != nullptr && parent->is_template_);
  if (parent != nullptr) object.transform().set_parent(parent, false);
  if (batch_depth_ > 0 && !object.is_template_) {
    // Inside a batch the object is kept dormant: components added to it are indexed at once but
    // wait for end_batch() to be woken.
    object.dormant_ = true;
    batch_objects_.push_back(object.slot());
  }
  return object;
}

GameObject& World::create_template(std::string name) {
  GameObject& object = allocate_object(std::move(name), true);
  // Set directly because update_activity() leaves templates alone.
  object.active_in_hierarchy_ = false;
  return object;
}

SlotId World::allocate_component_slot(Component& component) {
  std::uint32_t index;
  if (!free_components_.empty()) {
    index = free_components_.back();
    free_components_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(components_.size());
    components_.emplace_back().generation = fresh_generation();
  }
  components_[index].component = &component;
  return SlotId{index, components_[index].generation};
}

// Gives a new component its owner and slot and, on an active object outside a batch, wakes it
// before returning. The slot has to be assigned first, since the callbacks and the lookups after
// them go by its id. On a template nothing is indexed or called.
void World::on_component_added(GameObject& object, Component& component) {
  component.owner_ = object.slot();
  component.owner_object_ = &object;
  component.self_ = allocate_component_slot(component);
  if (object.is_template_) return;
  index_component(component);
  if (object.active_in_hierarchy_ && !object.dormant_) {
    const SlotId id = component.self_;
    const SlotId owner = object.slot();
    // Set before the call, so that awake() is not run a second time if the callback leads back to
    // this component.
    component.awoken_ = true;
    component.awake();
    // awake() may have destroyed or deactivated its object.
    Component* awoken = this->component(id);
    const GameObject* holder = this->object(owner);
    if (awoken != nullptr && holder != nullptr && awoken->enabled_ && !awoken->destroyed_ &&
        holder->active_in_hierarchy_) {
      enable_callbacks(*awoken);
    }
  }
}

// Runs on_enable() and then sends the component one of two ways: one that has not started is
// queued for run_starts(), one that has started rejoins the frame's callback lists. Callers must
// have checked that it is enabled and its object active.
void World::enable_callbacks(Component& component) {
  const SlotId id = component.self_;
  component.on_enable();
  // The callback may have destroyed its own object at once.
  Component* enabled = this->component(id);
  if (enabled == nullptr) return;
  if (!enabled->started_) {
    // Enabling, disabling and enabling again before the next start pass would otherwise queue the
    // component twice.
    if (!enabled->pending_start_) {
      enabled->pending_start_ = true;
      pending_starts_.push_back(id);
    }
  } else {
    refresh_live(*enabled);
  }
}

// Works out from the flags whether the component should receive frame callbacks and joins or
// leaves the lists when the answer changed. Calling it again without a change does nothing, so it
// can follow each step that touches one of those flags.
void World::refresh_live(Component& component) {
  const bool live = component.started_ && component.enabled_ && !component.destroyed_ &&
                    component.game_object().active_in_hierarchy_;
  if (live == component.live_) return;
  component.live_ = live;
  CallbackList* lists[4] = {&update_list_, &late_update_list_, &fixed_update_list_, &gui_list_};
  const std::uint8_t bits[4] = {kUpdate, kLateUpdate, kFixedUpdate, kGui};
  for (int i = 0; i < 4; ++i) {
    // A component is entered just in the lists for callbacks it declares, so a frame spends
    // nothing on the others.
    if ((component.callbacks_ & bits[i]) == 0) continue;
    if (live) {
      lists[i]->add(&component, component.list_index_[i]);
    } else {
      lists[i]->remove(component.list_index_[i]);
    }
  }
}

void World::index_component(Component& component) {
  TypeIndex& index = by_type_[component.type_key_];
  index.components.push_back(&component);
  // Marks the cached search result as out of date, so found_of_type() collects it afresh.
  index.found_at = 0;
}

void World::unindex_component(Component& component) {
  auto it = by_type_.find(component.type_key_);
  if (it == by_type_.end()) return;
  auto& list = it->second.components;
  auto pos = std::find(list.begin(), list.end(), &component);
  // Erasing in place keeps the rest in the order they were indexed, on which the answer of
  // find_first_of_type() depends.
  if (pos != list.end()) list.erase(pos);
  it->second.found_at = 0;
}

void World::index_tag(GameObject& object) {
  auto& list = by_tag_[object.tag_];
  if (list.empty() || list.back()->serial_ < object.serial_) {
    list.push_back(&object);  // the usual case: a new object
    return;
  }
  // Keep creation order even when an old object is re-tagged.
  auto pos = std::upper_bound(list.begin(), list.end(), object.serial_,
                              [](std::uint64_t serial, const GameObject* o) { return serial < o->serial_; });
  // With serials 3, 7 and 12 in the list, re-tagging object 9 stops at 12 and inserts before it,
  // giving 3, 7, 9, 12.
  list.insert(pos, &object);
}

void World::unindex_tag(GameObject& object, const std::string& tag) {
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return;
  auto& list = it->second;
  // The list is in creation order (index_tag keeps it so), and serials are unique.
  auto pos = std::lower_bound(list.begin(), list.end(), object.serial_,
                              [](const GameObject* o, std::uint64_t serial) { return o->serial_ < serial; });
  // The search yields a position even when the object is not listed, so the pointer is compared
  // before anything is erased.
  if (pos != list.end() && *pos == &object) list.erase(pos);
}

// Takes a whole doomed subtree out of the tag lists with one pass per tag. The objects must still
// exist, because the groups point at their tags and compare their serials.
void World::unindex_tags(const std::vector<SlotId>& ids) {
  // The subtree's objects by tag (a level has a handful of tags), each group in creation order.
  std::vector<std::pair<const std::string*, std::vector<const GameObject*>>> groups;
  for (SlotId id : ids) {
    const GameObject* o = object(id);
    if (o == nullptr || o->is_template_) continue;
    auto group =
        std::find_if(groups.begin(), groups.end(), [o](const auto& g) { return *g.first == o->tag_; });
    if (group == groups.end()) group = groups.insert(groups.end(), {&o->tag_, {}});
    group->second.push_back(o);
  }
  const auto by_serial = [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; };
  for (auto& [tag, doomed] : groups) {
    auto it = by_tag_.find(*tag);
    if (it == by_tag_.end()) continue;
    if (!std::is_sorted(doomed.begin(), doomed.end(), by_serial))
      std::sort(doomed.begin(), doomed.end(), by_serial);
    // Both lists are in creation order: one merge-like pass from the first doomed object drops them
    // all and keeps the order (a level's objects are the newest, near the end of the list).
    auto& list = it->second;
    const auto first =
        std::lower_bound(list.begin(), list.end(), doomed.front()->serial_,
                         [](const GameObject* o, std::uint64_t serial) { return o->serial_ < serial; });
    // With 2, 5, 6, 9 listed and 5, 9 doomed, the pass starts at 5 and drops it, moves on to 9
    // when it meets 6, keeps 6, and drops 9; 2 and 6 remain.
    auto next = doomed.begin();
    list.erase(std::remove_if(first, list.end(),
                              [&](const GameObject* o) {
                                while (next != doomed.end() && (*next)->serial_ < o->serial_) ++next;
                                return next != doomed.end() && *next == o;
                              }),
               list.end());
  }
}

// The object's tag must already hold the new value when this is called: the old list is found by
// the argument, the new one by the object.
void World::retag(GameObject& object, const std::string& old_tag) {
  if (object.is_template_) return;
  unindex_tag(object, old_tag);
  index_tag(object);
}

void World::collect_subtree(const GameObject& root, std::vector<GameObject*>& out) const {
  // The object goes in ahead of its children. Activity updates rely on this order going forwards
  // and destruction relies on it going backwards.
  out.push_back(const_cast<GameObject*>(&root));
  for (SlotId child : root.transform().children()) {
    if (GameObject* c = object(child)) collect_subtree(*c, out);
  }
}

// Wakes the components of one object in order, each getting awake() and on_enable() before the
// next one's turn. An object that comes back after being inactive passes through here too; its
// components are already awoken and so get on_enable() alone.
void World::wake(GameObject& target) {
  const SlotId id = target.slot();
  for (std::size_t i = 0;; ++i) {
    // Each callback may destroy or deactivate the object, so it is looked up again every time.
    GameObject* o = object(id);
    if (o == nullptr || i >= o->components_.size()) return;
    Component& component = *o->components_[i];
    if (component.destroyed_ || !o->active_in_hierarchy_) continue;
    const SlotId component_id = component.self_;
    if (!component.awoken_) {
      component.awoken_ = true;
      component.awake();
    }
    Component* awoken = this->component(component_id);
    // awake() may have freed the object, so the earlier pointer is not used again before this
    // lookup.
    o = object(id);
    if (awoken != nullptr && o != nullptr && awoken->enabled_ && !awoken->destroyed_ &&
        o->active_in_hierarchy_) {
      enable_callbacks(*awoken);
    }
  }
}

void World::begin_batch() {
  // Batches nest by depth; callbacks run when the outermost one ends. That lets clone() work
  // inside a scene build without waking its copies early.
  ++batch_depth_;
}

void World::end_batch() {
  // A call without a matching begin_batch() does nothing, which keeps the depth from going below
  // zero.
  if (batch_depth_ == 0) return;
  if (--batch_depth_ > 0) return;
  std::vector<SlotId> built;
  // The list is taken over first, because a callback below may clone something and so fill and
  // empty batch_objects_ while this loop is running.
  built.swap(batch_objects_);
  for (SlotId id : built) {
    // The flag is cleared on the whole group before the first callback, so no callback meets an
    // object of this batch that is still marked dormant.
    if (GameObject* o = object(id)) o->dormant_ = false;
  }
  for (SlotId id : built) {
    GameObject* o = object(id);
    if (o != nullptr && o->active_in_hierarchy_ && !o->pending_destroy_) wake(*o);
  }
}

void World::set_object_active(GameObject& object, bool active) {
  if (object.active_self_ == active) return;
  object.active_self_ = active;
  update_activity(object);
}

// Recomputes activity for an object and everything below it in two stages: first the flags of the
// whole subtree, then the callbacks for those that changed. Callbacks therefore see a consistent
// hierarchy, and the changes are held as ids because a callback may destroy later objects.
void World::update_activity(GameObject& object) {
  if (object.is_template_) return;
  std::vector<GameObject*> subtree;
  collect_subtree(object, subtree);
  // Parents come before children in the subtree, so each reads its parent's fresh value.
  std::vector<std::pair<SlotId, bool>> changed;
  for (GameObject* o : subtree) {
    const Transform* p = o->transform().parent_transform();
    // An object is effectively active when its own switch is on and its parent is effectively
    // active. Switching off A in a chain A, B, C with all switches on turns off all three, while
    // the switches of B and C stay on for when A returns.
    const bool effective = o->active_self_ && (p == nullptr || p->game_object().active_in_hierarchy_);
    if (effective != o->active_in_hierarchy_) {
      o->active_in_hierarchy_ = effective;
      changed.emplace_back(o->slot(), effective);
    }
  }
  // Also when nothing changed here: a new parent may be waiting for destruction.
  activity_changed();
  for (const auto& [id, now_active] : changed) {
    GameObject* o = this->object(id);
    // A dormant object has its flag updated but gets no callbacks here; end_batch() reads the flag
    // later.
    if (o == nullptr || o->dormant_) continue;
    if (now_active) {
      wake(*o);
      continue;
    }
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // A component that was not awoken had no enable callback, so there is nothing to pair with a
      // disable.
      if (!c.awoken_ || c.destroyed_) continue;
      if (c.enabled_) c.on_disable();
      refresh_live(c);
      sequences_.stop_owned_by(c.self_);
    }
  }
}

void World::set_component_enabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled || component.destroyed_) {
    // Either the value is already set or the component is destroyed, and in both cases enabled_
    // keeps what it had.
    component.enabled_ = enabled && !component.destroyed_ ? enabled : component.enabled_;
    return;
  }
  component.enabled_ = enabled;
  GameObject& object = component.game_object();
  // On a template or an inactive object the stored flag is enough; wake() reads it when the object
  // becomes active.
  if (object.is_template_ || !object.active_in_hierarchy_) return;
  // Each callback may destroy its own object at once, so the component is looked up again after it.
  const SlotId id = component.self_;
  if (enabled) {
    if (!component.awoken_) {
      component.awoken_ = true;
      component.awake();
    }
    if (Component* still = this->component(id)) enable_callbacks(*still);
  } else {
    if (component.awoken_) component.on_disable();
    // This takes the component off the frame's lists after on_disable() has run, provided it still
    // exists.
    if (Component* still = this->component(id)) refresh_live(*still);
  }
}

// ---------------------------------------------------------------------------------------------
// Cloning
// ---------------------------------------------------------------------------------------------

void World::copy_subtree(const GameObject& source, GameObject* parent, RemapTable& table,
                         std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
  // A copy placed under a template (a template inside a template) is part of that template.
  const bool as_template = parent != nullptr && parent->is_template_;
  // The tag is handed over at allocation so that the copy is indexed under the right one from the
  // start.
  GameObject& copy = allocate_object(source.name_, as_template, &source.tag_);
  copy.layer_ = source.layer_;
  copy.active_self_ = source.active_self_;
  // The placement fields are written directly, with no invalidate(), because a new transform
  // begins stale.
  copy.transform_.local_position_ = source.transform_.local_position_;
  copy.transform_.local_rotation_ = source.transform_.local_rotation_;
  copy.transform_.local_scale_ = source.transform_.local_scale_;
  if (parent != nullptr) {
    // Linked by hand rather than through set_parent(), which would walk the subtree for activity
    // at each level; clone() settles activity once at the end.
    copy.transform_.parent_ = parent->slot();
    parent->transform_.children_.push_back(copy.slot());
  }
  table.add_object(source.slot(), copy.slot());
  if (!as_template) {
    copy.dormant_ = true;
    // Keeps the copy asleep until the caller's batch ends, so this has to run inside begin_batch()
    // and end_batch().
    batch_objects_.push_back(copy.slot());
  }
  // Recorded before the recursion, so the pairs list parents ahead of children and begins with the
  // root.
  pairs.emplace_back(&source, &copy);
  copy.transform_.children_.reserve(source.transform_.children_.size());
  copy.components_.reserve(source.components_.size());
  for (SlotId child : source.transform_.children()) {
    if (const GameObject* c = object(child)) copy_subtree(*c, &copy, table, pairs);
  }
}

GameObject* World::clone(const GameObject& source, Vec3 position, Quat rotation, GameObject* parent) {
  // The copy is placed before its components wake, so that their creation and enable callbacks
  // (a level's navigation mesh, a body's first pose) see where it stands.
  begin_batch();
  // The inner clone() ends its own batch, but the one opened here is still counted, so nothing
  // wakes before the placement below.
  GameObject* copy = clone(source, parent);
  if (copy != nullptr) copy->transform().set_position_and_rotation(position, rotation);
  end_batch();
  return copy;
}

// Copies a subtree in stages: objects, then component fields, then references, then activity, and
// last the callbacks when the batch ends. Each stage needs the one before it complete. Returns
// null for a scene object that is already waiting for destruction.
GameObject* World::clone(const GameObject& source, GameObject* parent) {
  if (source.pending_destroy_ && !source.is_template_) return nullptr;
  begin_batch();
  RemapTable table;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  const Vec3 world_position = source.transform().position();
  const Quat world_rotation = source.transform().rotation();
  copy_subtree(source, parent, table, pairs);
  GameObject& root = *pairs.front().second;
  // Without a parent the copy stands where the source stands; under a parent it keeps the
  // source's local placement, relative to that parent.
  if (parent == nullptr) root.transform().set_position_and_rotation(world_position, world_rotation);

  // Components, field by field through the registry, then references rewired into the copy.
  std::vector<std::pair<const TypeInfo*, Component*>> copied;
  for (auto& [from, to] : pairs) {
    for (const auto& component : from->components_) {
      if (component->destroyed_) continue;
      const TypeInfo* info = component->type_info();
      // Without registered fields and a way to create it, the component cannot be copied; it is
      // logged and left out while the rest of the clone goes on.
      if (info == nullptr || info->create == nullptr) {
        Log::error("Cannot clone a component that is not registered, on \"" + from->name_ + "\"");
        continue;
      }
      std::unique_ptr<Component> fresh = info->create();
      for (const FieldInfo& field : info->fields) field.ops.copy(*component, *fresh);
      // The switch is copied as a plain flag because on_enable() belongs to the end of the batch.
      fresh->enabled_ = component->enabled_;
      Component& added = *fresh;
      to->components_.push_back(std::move(fresh));
      added.type_key_ = component->type_key_;
      added.callbacks_ = component->callbacks_;
      added.owner_ = to->slot();
      added.owner_object_ = to;
      added.self_ = allocate_component_slot(added);
      if (!to->is_template_) index_component(added);
      table.add_component(component->self_, added.self_);
      copied.emplace_back(info, &added);
      // Runs before references are rewired, so at this point reference fields in the copy still
      // name the source's objects.
      if (info->after_copy) info->after_copy(*component, added);
    }
  }
  // A separate pass, because a field may refer to a component further on in the subtree that has
  // no table entry until everything is copied.
  for (auto& [info, to] : copied) {
    for (const FieldInfo& field : info->fields) field.ops.remap(*to, table);
  }
  // Activity follows the new parent.
  for (auto& [from, to] : pairs) {
    const Transform* p = to->transform().parent_transform();
    // Parents come first in the pairs, so each copy reads a parent flag that is already settled.
    to->active_in_hierarchy_ = to->active_self_ && (p == nullptr || p->game_object().active_in_hierarchy_);
  }
  activity_changed();
  end_batch();
  return &root;
}

// ---------------------------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------------------------

void World::destroy(GameObject& object) {
  // Queues the object for the end of the frame. Until then it exists and its handles resolve, but
  // searches pass over it; a second request changes nothing.
  if (object.pending_destroy_) return;
  object.pending_destroy_ = true;
  activity_changed();
  pending_destroy_.push_back(object.slot());
}

void World::destroy(GameObject& object, float delay_seconds) {
  if (delay_seconds <= 0.0f) {
    destroy(object);
    return;
  }
  // The due time is kept in double precision on the game clock, so a short delay is not lost to
  // rounding late in a long session.
  timed_destroy_.push_back(
      TimedDestroy{object.handle(), clock_.time_precise() + static_cast<double>(delay_seconds)});
}

void World::destroy_now(GameObject& object) {
  // Callbacks run and memory is released before this returns, so references into the subtree are
  // no longer valid afterwards.
  destroy_subtree(object);
}

void World::destroy(Component& component) {
  if (component.destroyed_) return;
  // A component asked for twice is queued twice; destroy_pending() finds no component for the
  // second id and moves on.
  pending_component_destroy_.push_back(component.self_);
}

void World::keep_across_scene_loads(GameObject& object) {
  // The mark goes on the root because unload_scene() looks at roots, and a root takes its whole
  // subtree along.
  object.transform().root().survives_scene_load_ = true;
}

// Takes a subtree apart in a fixed order: mark everything, run disable callbacks, run destroy
// callbacks, unlink from the parent, clear the indexes, free the objects. Callbacks of the whole
// subtree finish before its first object is freed here, so they can still read one another.
void World::destroy_subtree(GameObject& root) {
  std::vector<GameObject*> subtree;
  collect_subtree(root, subtree);
  std::vector<SlotId> ids;
  ids.reserve(subtree.size());
  for (GameObject* o : subtree) {
    o->pending_destroy_ = true;
    ids.push_back(o->slot());
  }
  activity_changed();
  // Disable callbacks first, over the whole subtree, then destroy callbacks.
  for (SlotId id : ids) {
    GameObject* o = object(id);
    if (o == nullptr || o->is_template_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      // Pairs with an earlier on_enable(): a component that was disabled, inactive or not awoken
      // gets no on_disable().
      if (c.awoken_ && c.enabled_ && o->active_in_hierarchy_) c.on_disable();
    }
  }
  for (SlotId id : ids) {
    GameObject* o = object(id);
    if (o == nullptr) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      // Set before on_destroy(), so that refresh_live() takes the component off the frame's lists
      // and a nested destruction of the same subtree skips it.
      c.destroyed_ = true;
      activity_changed();
      refresh_live(c);
      sequences_.stop_owned_by(c.self_);
      if (c.awoken_) c.on_destroy();
    }
  }
  if (Transform* parent = root.transform().parent_transform()) {
    auto& siblings = parent->children_;
    // The parent outlives this call, so it must drop the id of the child that is about to go.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), root.slot()), siblings.end());
  }
  // One pass over each type list the subtree uses, rather than a search and an erase per
  // component: a level's hundreds of components would make that quadratic. Every component
  // marked destroyed that is still listed is on its way out, so all of them may go.
  std::vector<TypeKey> keys;
  for (SlotId id : ids) {
    const GameObject* o = object(id);
    if (o == nullptr || o->is_template_) continue;
    for (const auto& c : o->components_) {
      // A plain search is enough here, since the list holds one key per component type rather than
      // one per component.
      if (std::find(keys.begin(), keys.end(), c->type_key_) == keys.end()) keys.push_back(c->type_key_);
    }
  }
  for (TypeKey key : keys) {
    auto it = by_type_.find(key);
    if (it == by_type_.end()) continue;
    auto& list = it->second.components;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Component* c) { return c->destroyed_; }),
               list.end());
    it->second.found_at = 0;
  }
  unindex_tags(ids);
  // Children first, so no freed object is looked up through a parent link.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    if (GameObject* o = object(*it)) free_object(*o);
  }
}

void World::free_object(GameObject& object) {
  for (auto& c : object.components_) {
    // One added by a destroy callback missed the subtree's pass.
    if (!object.is_template_ && !c->destroyed_) unindex_component(*c);
    ComponentSlot& slot = components_[c->self_.index];
    slot.component = nullptr;
    // The new generation is what turns existing handles to this component into null, even before
    // the slot is used again.
    slot.generation = fresh_generation();
    free_components_.push_back(c->self_.index);
  }
  if (!object.is_template_) --live_objects_;
  const std::uint32_t index = object.slot().index;
  ObjectSlot& slot = objects_[index];
  slot.generation = fresh_generation();
  // The object is moved out and destroyed on leaving the function, when its slot is already empty
  // and renumbered, so a handle to it used during its destruction gives null.
  std::unique_ptr<GameObject> doomed = std::move(slot.object);
  free_objects_.push_back(index);
}

// Carries out the queued destructions in three steps: timed ones that are due join the object
// queue, then single components go, then whole objects. The loops run by index up to the current
// size, so that requests made by callbacks can be picked up in the same pass.
void World::destroy_pending() {
  // Timed destructions that are due join the end-of-frame list.
  for (std::size_t i = 0; i < timed_destroy_.size();) {
    // The margin absorbs rounding: with a due time of 2.0 and the clock at 1.99999995, the object
    // goes in this frame instead of one later.
    if (timed_destroy_[i].due <= clock_.time_precise() + 1e-7) {
      if (GameObject* o = timed_destroy_[i].object.get()) destroy(*o);
      // The last entry fills the gap and i stays put, so the entry moved here is examined next.
      // Order in this list carries no meaning.
      timed_destroy_[i] = timed_destroy_.back();
      timed_destroy_.pop_back();
    } else {
      ++i;
    }
  }
  for (std::size_t i = 0; i < pending_component_destroy_.size(); ++i) {
    Component* c = component(pending_component_destroy_[i]);
    if (c == nullptr || c->destroyed_) continue;
    GameObject& owner = c->game_object();
    if (c->awoken_ && c->enabled_ && owner.active_in_hierarchy_) c->on_disable();
    c->destroyed_ = true;
    activity_changed();
    refresh_live(*c);
    sequences_.stop_owned_by(c->self_);
    if (c->awoken_) c->on_destroy();
    // Done before the component is erased from its owner below, because the type list holds a bare
    // pointer to it.
    if (!owner.is_template_) unindex_component(*c);
    ComponentSlot& slot = components_[c->self_.index];
    slot.component = nullptr;
    slot.generation = fresh_generation();
    free_components_.push_back(c->self_.index);
    auto& list = owner.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
               list.end());
  }
  pending_component_destroy_.clear();
  // Destroy callbacks may destroy more objects; those go in this same pass.
  for (std::size_t i = 0; i < pending_destroy_.size(); ++i) {
    if (GameObject* o = object(pending_destroy_[i])) destroy_subtree(*o);
  }
  pending_destroy_.clear();
}

// ---------------------------------------------------------------------------------------------
// Searches and messages
// ---------------------------------------------------------------------------------------------

const std::vector<Component*>* World::found_of_type(const TypeKey key) const {
  // The filtered list is kept per type and reused until the activity version moves on, so repeated
  // searches in a quiet frame cost one lookup. The result points into that cache: a later search
  // after a change rewrites it, so it should not be held across one.
  auto it = by_type_.find(key);
  if (it == by_type_.end()) return nullptr;
  TypeIndex& index = it->second;
  if (index.found_at != activity_version_) {
    index.found.clear();
    for (Component* c : index.components) {
      if (c->game_object().active_in_hierarchy() && !c->destroyed_pending() &&
          !c->game_object().is_being_destroyed()) {
        index.found.push_back(c);
      }
    }
    index.found_at = activity_version_;
  }
  return &index.found;
}

Component* World::find_first_of_type(const TypeKey key) const {
  auto it = by_type_.find(key);
  if (it == by_type_.end()) return nullptr;
  // An up-to-date cache answers at once. Otherwise the scan stops at the first match and leaves
  // the cache alone, which is cheaper than filtering the whole type for one result.
  if (it->second.found_at == activity_version_) {
    return it->second.found.empty() ? nullptr : it->second.found.front();
  }
  for (Component* c : it->second.components) {
    if (c->game_object().active_in_hierarchy() && !c->destroyed_pending() &&
        !c->game_object().is_being_destroyed()) {
      return c;
    }
  }
  return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return nullptr;
  // The list is in creation order, so the oldest active object with the tag is returned.
  for (GameObject* o : it->second) {
    if (o->active_in_hierarchy_ && !o->is_being_destroyed()) return o;
  }
  return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  find_all_with_tag(tag, out);
  return out;
}

void World::find_all_with_tag(std::string_view tag, std::vector<GameObject*>& out) const {
  // The caller's vector is emptied but keeps its memory, so reusing one across frames avoids
  // allocating; an unknown tag leaves it empty.
  out.clear();
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return;
  for (GameObject* o : it->second) {
    if (o->active_in_hierarchy_ && !o->is_being_destroyed()) out.push_back(o);
  }
}

std::size_t World::count_with_tag(std::string_view tag) const {
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(it->second.begin(), it->second.end(),
                    [](const GameObject* o) { return o->active_in_hierarchy_ && !o->is_being_destroyed(); }));
}

GameObject* World::find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  // For "Level/Door/Lock" the root name is "Level" and Transform::find() gets "Door/Lock"; without
  // a slash the whole path is the root name.
  const std::string_view root_name = path.substr(0, slash);
  for (const ObjectSlot& slot : objects_) {
    GameObject* o = slot.object.get();
    if (o == nullptr || o->is_template_ || o->pending_destroy_ || o->transform().parent()) continue;
    if (o->name_ != root_name) continue;
    if (slash == std::string_view::npos) {
      if (o->active_in_hierarchy_) return o;
      // Another root may have the same name and be active, so an inactive one does not end the
      // search.
      continue;
    }
    GameObject* found = o->transform().find(path.substr(slash + 1));
    if (found != nullptr && found->active_in_hierarchy_) return found;
  }
  return nullptr;
}

std::vector<GameObject*> World::all_objects() const {
  std::vector<GameObject*> out;
  for (const ObjectSlot& slot : objects_) {
    if (slot.object && !slot.object->is_template_) out.push_back(slot.object.get());
  }
  // Slots are reused, so their order says nothing about age; the serial restores creation order.
  std::sort(out.begin(), out.end(),
            [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
  return out;
}

// Offers the operation to each component of one active object and returns how many ran it.
// Components that lack the operation, or whose invoke reports false, are not counted, so 0 means
// nobody took the message.
int World::message_to(GameObject& object, std::string_view operation, const Value& argument) {
  if (!object.active_in_hierarchy_ || object.is_template_) return 0;
  int ran = 0;
  const SlotId id = object.slot();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    const TypeInfo* info = c.type_info();
    if (info == nullptr) continue;
    const OperationInfo* op = info->find_operation(operation);
    if (op != nullptr && op->invoke(&c, argument)) ++ran;
    // The count so far is still returned, but the object's component list must not be read again.
    if (this->object(id) == nullptr) break;  // the operation destroyed the object at once
  }
  return ran;
}

int World::send_message(GameObject& object, std::string_view operation, const Value& argument) {
  return message_to(object, operation, argument);
}

int World::send_message_upwards(GameObject& object, std::string_view operation, const Value& argument) {
  std::vector<ObjectHandle> chain;
  // The chain is recorded before the first call, so an operation that re-parents or destroys
  // something does not change who is asked next; handles that no longer resolve are skipped.
  for (GameObject* o = &object; o != nullptr; o = o->transform().parent().get()) chain.push_back(o->handle());
  int ran = 0;
  for (const ObjectHandle& h : chain) {
    if (GameObject* o = h.get()) ran += message_to(*o, operation, argument);
  }
  return ran;
}

int World::broadcast_message(GameObject& object, std::string_view operation, const Value& argument) {
  std::vector<GameObject*> subtree;
  collect_subtree(object, subtree);
  // Held as handles because an operation on one object may free others of the subtree before their
  // turn.
  std::vector<ObjectHandle> handles(subtree.begin(), subtree.end());
  int ran = 0;
  for (const ObjectHandle& h : handles) {
    if (GameObject* o = h.get()) ran += message_to(*o, operation, argument);
  }
  return ran;
}

// ---------------------------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------------------------

bool World::load_scene(std::string_view name) {
  const std::string canonical =
      scene_provider_ != nullptr ? scene_provider_->canonical_name(name) : std::string();
  if (canonical.empty()) {
    Log::error("Scene '" + std::string(name) + "' is not a known scene; nothing was loaded");
    return false;
  }
  // Just the name is stored; the change happens at the end of step(), so callers go on running in
  // the old scene. A second request in the same frame replaces the first.
  requested_scene_ = canonical;
  return true;
}

bool World::load_scene_now(std::string_view name) {
  return load_scene(name) && perform_scene_load();
}

void World::unload_scene() {
  std::vector<GameObject*> roots;
  for (const ObjectSlot& slot : objects_) {
    GameObject* o = slot.object.get();
    if (o == nullptr || o->is_template_ || o->transform().parent() || o->survives_scene_load_) continue;
    roots.push_back(o);
  }
  std::sort(roots.begin(), roots.end(),
            [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
  std::vector<ObjectHandle> handles(roots.begin(), roots.end());
  // A destroy callback of one root may destroy another, so each is looked up when its turn comes.
  for (const ObjectHandle& h : handles) {
    if (GameObject* o = h.get()) destroy_subtree(*o);
  }
  // Entries for objects that went with the scene are dropped; those for surviving objects keep
  // their due time.
  timed_destroy_.erase(std::remove_if(timed_destroy_.begin(), timed_destroy_.end(),
                                      [](const TimedDestroy& t) { return !t.object; }),
                       timed_destroy_.end());
}

bool World::perform_scene_load() {
  // The request is taken out first, so one made while the new scene is being built is kept for a
  // later load rather than cleared.
  const std::string name = std::move(requested_scene_);
  requested_scene_.clear();
  if (name.empty() || scene_provider_ == nullptr) return false;
  // A refused file must not cost the player the scene they are in: check it before clearing anything.
  if (!scene_provider_->prepare(*this, name)) {
    Log::error("Scene '" + name + "' was refused; the scene '" + active_scene_ + "' stays");
    return false;
  }
  unload_scene();
  // Named before the build, so that components waking at end_batch() already see the new scene as
  // the active one.
  active_scene_ = name;
  begin_batch();
  const bool built = scene_provider_->build(*this, name);
  end_batch();
  if (!built) Log::error("Scene '" + name + "' could not be built");
  return built;
}

// ---------------------------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------------------------

void World::run_starts() {
  // Runs by index because a start() may enable further components, which then start in this same
  // pass.
  for (std::size_t i = 0; i < pending_starts_.size(); ++i) {
    Component* c = component(pending_starts_[i]);
    if (c == nullptr) continue;
    c->pending_start_ = false;
    // A component that is inactive by now leaves the queue unstarted; with its pending flag
    // cleared, the next enable queues it again.
    if (c->started_ || !c->is_active_and_enabled()) continue;
    c->started_ = true;
    c->start();
    // start() may have destroyed the component, so its id is resolved again before it joins the
    // frame's lists.
    if (component(pending_starts_[i]) == c) refresh_live(*c);
  }
  pending_starts_.clear();
}

void World::run_physics() {
  // The clock decides how many fixed steps this frame holds, possibly none, so fixed_update() does
  // not run once per frame.
  while (clock_.begin_step()) {
    fixed_update_list_.for_each([](Component& c) {
      // The flag is checked at the call because a callback earlier in the same pass may have
      // switched this component off.
      if (c.live_) c.fixed_update();
    });
    const float step = clock_.fixed_delta_time();
    for (auto& system : systems_) system->physics_step(*this, step);
    // A separate loop, so contacts are delivered after all systems have finished the step.
    for (auto& system : systems_) system->deliver_contacts(*this);
    clock_.end_step();
  }
}

// Advances the World by one frame. Input comes before the clock and starts come before physics, so
// a component has started before its first fixed, normal or late update. Due calls and sequences
// run between update and late update, which lets late update see their effects.
void World::step(float unscaled_seconds) {
  for (auto& system : systems_) system->poll_input(*this);
  clock_.advance(unscaled_seconds);
  run_starts();
  run_physics();
  update_list_.for_each([](Component& c) {
    if (c.live_) c.update();
  });
  delayed_calls_.fire_due();
  sequences_.resume_ready();
  late_update_list_.for_each([](Component& c) {
    if (c.live_) c.late_update();
  });
  gui_list_.for_each([](Component& c) {
    if (c.live_) c.on_gui();
  });
  for (auto& system : systems_) system->gui_pass(*this);
  if (!headless_) {
    for (auto& system : systems_) system->render(*this);
  }
  // Comes after drawing, so an object destroyed during the frame is still there for the systems
  // that draw it.
  destroy_pending();
  // The old scene is torn down here, when no callback list is being walked.
  if (!requested_scene_.empty()) perform_scene_load();
  // Compaction can move entries, so each list is given the way to the matching position stored in
  // the component; a wrong index here would make later removals hit another entry.
  update_list_.compact([](Component& c) -> std::int32_t& { return c.list_index_[kUpdateList]; });
  late_update_list_.compact([](Component& c) -> std::int32_t& { return c.list_index_[kLateUpdateList]; });
  fixed_update_list_.compact([](Component& c) -> std::int32_t& { return c.list_index_[kFixedUpdateList]; });
  gui_list_.compact([](Component& c) -> std::int32_t& { return c.list_index_[kGuiList]; });
  for (auto& system : systems_) system->end_of_frame(*this);
}

}  // namespace hm::engine
