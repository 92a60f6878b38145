// The two demonstration volumes: armed by whatever enters, disarmed by the first that leaves, and
// the space key then restarts or spawns the effect.

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "ambient_fixture.h"
#include "environment/effectPlayVolume.h"
#include "environment/effectSpawnVolume.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particles_types.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Drives the two volume components by calling their trigger callbacks directly with hand-made
// contacts, so no physics system is needed. The space key goes through the scripted input source
// and a world step, as it would in play. Results are read from the volume's armed flag, the
// particle system's state, or a count of the objects in the world.
class EffectVolumes : public testing::AmbientWorld {
 protected:
  engine::Contact contact_with(const char* name) {
    // Fills in nothing but the handle to the other object. A new object is created per call, so
    // keep the returned contact when the same object must enter and later leave.
    return {{}, {}, engine::ObjectHandle(&world.create_object(name)), {}, {}, {}};
  }
  std::size_t count_named(std::string_view name) const {
    std::size_t count = 0;
    // The template and its clones share the name "Blast", so templates are left out; otherwise the
    // count would be 1 before anything has spawned.
    for (const GameObject* o : world.all_objects()) count += !o->is_template() && o->name() == name ? 1 : 0;
    return count;
  }
};

TEST_F(EffectVolumes, TheFirstToLeaveDisarmsAlthoughAnotherIsStillInside) {
  auto& volume = world.create_object("Volume").add_component<effectPlayVolume>();
  const engine::Contact crate = contact_with("Crate");
  const engine::Contact player = contact_with("Player");
  volume.on_trigger_enter(crate);
  volume.on_trigger_enter(player);
  EXPECT_TRUE(volume.armed);
  // The player has not left, yet the volume must disarm: armed is a single flag, not a count of
  // the objects inside.
  volume.on_trigger_exit(crate);
  EXPECT_FALSE(volume.armed);
}

TEST_F(EffectVolumes, SpaceRestartsTheEffectOnlyWhileArmed) {
  particles::register_particles_types(engine::Registry::instance());
  auto& effect = world.create_object("Sparks").add_component<particles::ParticleSystem>();
  // Stopped first, so that a later is_playing() can be true only because the volume played it.
  effect.stop();
  auto& volume = world.create_object("Volume").add_component<effectPlayVolume>();
  volume.effectToPlay = engine::Handle<particles::ParticleSystem>(&effect);

  frame_pressing(input::Key::space);
  EXPECT_FALSE(effect.is_playing()) << "not armed";

  volume.on_trigger_enter(contact_with("Player"));
  frame();
  EXPECT_FALSE(effect.is_playing()) << "armed, but space did not go down";
  frame_pressing(input::Key::space);
  EXPECT_TRUE(effect.is_playing());
  // frame_pressing() released the key after the previous frame, so this counts as a fresh press
  // while the effect is already playing.
  frame_pressing(input::Key::space);
  EXPECT_TRUE(effect.is_playing()) << "a playing effect is cleared and played again";
}

TEST_F(EffectVolumes, SpaceSpawnsAtTheOffsetInWorldAxesWithTheGivenRotation) {
  GameObject& source = world.create_template("Blast");
  GameObject& holder = world.create_object("Volume");
  holder.transform().set_position({1.0f, 0.0f, 2.0f});
  holder.transform().set_euler_angles({0.0f, 90.0f, 0.0f});  // turned: the offset must not turn with it
  auto& volume = holder.add_component<effectSpawnVolume>();
  volume.effectToSpawn = engine::TemplateRef(&source);
  volume.spawnPosition = {0.0f, 0.5f, 3.0f};
  volume.spawnRotation = {0.0f, 0.0f, 45.0f};

  frame_pressing(input::Key::space);
  EXPECT_EQ(count_named("Blast"), 0u) << "not armed";

  volume.on_trigger_enter(contact_with("Player"));
  frame_pressing(input::Key::space);
  ASSERT_EQ(count_named("Blast"), 1u);
  const GameObject* blast = nullptr;
  for (const GameObject* o : world.all_objects()) {
    if (!o->is_template() && o->name() == "Blast") blast = o;
  }
  ASSERT_NE(blast, nullptr);
  // Holder (1, 0, 2) plus offset (0, 0.5, 3) gives (1, 0.5, 5). If the offset turned with the
  // holder's 90 degree yaw, the clone would land near (4, 0.5, 2).
  EXPECT_NEAR((blast->transform().position() - Vec3{1.0f, 0.5f, 5.0f}).length(), 0.0f, 1e-4f);
  EXPECT_NEAR(blast->transform().euler_angles().z, 45.0f, 1e-3f);

  frame();
  EXPECT_EQ(count_named("Blast"), 1u) << "one clone per press";
  // The volume is still armed here, so the empty reference is the one thing that stops a second
  // clone.
  volume.effectToSpawn = {};
  frame_pressing(input::Key::space);
  EXPECT_EQ(count_named("Blast"), 1u) << "no template: nothing to spawn";
}

}  // namespace
}  // namespace hm::game
