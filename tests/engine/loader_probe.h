#pragma once
// A component with a field of every kind that scene data carries and an operation for every
// argument kind, registered for the scene-loading tests as "LoaderProbe".

#include <string>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/binding.h"
#include "platform/engine/component.h"
#include "platform/engine/template_ref.h"
#include "platform/engine/value.h"

namespace hm::engine::test {

// The asset kind of the tests: the bytes of the file.
struct ProbeSound {
  std::string bytes;
};

struct LoaderProbe : Component {
  enum class Mode { Coin = 0, Trigger = 1, Finish = 2 };

  int hp = 0;
  float speed = 0.0f;
  bool armed = false;
  std::string title;
  Vec2 offset;
  Vec3 spot;
  Color tint;
  Quat facing;
  Mode mode = Mode::Coin;
  std::vector<int> counts;
  std::vector<float> delays;
  std::vector<bool> flags;
  std::vector<std::string> lines;
  std::vector<Vec3> points;
  std::vector<Color> colours;
  std::vector<Mode> modes;
  ObjectHandle target;
  Handle<LoaderProbe> partner;
  std::vector<ObjectHandle> targets;
  std::vector<Handle<LoaderProbe>> partners;
  TemplateRef prefab;
  std::vector<TemplateRef> prefabs;
  Asset<ProbeSound> sound;
  std::vector<Asset<ProbeSound>> sounds;
  Binding on_press;
  std::vector<Binding> on_death;

  // The partner's hit points when this probe woke: -1 without a partner. Shows whether the whole file
  // was built before the first callback.
  int partner_hp_at_awake = -2;
  void awake() override {
    const LoaderProbe* p = partner.get();
    partner_hp_at_awake = p != nullptr ? p->hp : -1;
  }

  // What the operations received, for the binding tests.
  std::string last_call;
  Value last_argument;

  void Ping() { record("Ping", {}); }
  void SetHp(int v) { record("SetHp", v); }
  void SetSpeed(float v) { record("SetSpeed", v); }
  void Arm(bool v) { record("Arm", v); }
  void Say(std::string v) { record("Say", std::move(v)); }
  void SetMode(Mode v) { record("SetMode", EnumValue{static_cast<int>(v)}); }
  void Aim(GameObject* v) { record("Aim", ObjectHandle(v)); }
  void Pair(LoaderProbe* v) { record("Pair", Handle<Component>(v)); }
  void Play(const Asset<ProbeSound>& clip) {
    record("Play", AssetValue{clip.path(), type_key_of<ProbeSound>(), nullptr});
    played = clip;
  }
  void Place(GameObject* what, Vec3 where) {
    record("Place", ObjectHandle(what));
    placed_at = where;
  }
  Asset<ProbeSound> played;
  Vec3 placed_at;

  // Registers the type (again: tests may have reset the registry entry) and the ProbeSound loader.
  static void register_type();

 private:
  void record(std::string name, Value argument) {
    last_call = std::move(name);
    last_argument = std::move(argument);
  }
};

}  // namespace hm::engine::test
