/*
 * Binds the probe's members and methods to the names that scene data uses, and installs a loader
 * that turns a ProbeSound file into its raw bytes. Both registrations go to shared instances, the
 * Registry and the AssetCache, so register_type() has to run before a scene that names LoaderProbe
 * or one of its sounds is loaded.
 */
#include "engine/loader_probe.h"

#include <fstream>
#include <sstream>

#include "platform/engine/asset_cache.h"
#include "platform/engine/registry.h"

namespace hm::engine::test {

void LoaderProbe::register_type() {
  // The strings are what scene files spell, and some differ from the member: on_press is written
  // onPress, on_death is onDeath. Result members such as last_call, played and partner_hp_at_awake
  // have no entry here, so tests read them straight from the object.
  Registry::instance()
      .component<LoaderProbe>("LoaderProbe")
      .field("hp", &LoaderProbe::hp)
      .field("speed", &LoaderProbe::speed)
      .field("armed", &LoaderProbe::armed)
      .field("title", &LoaderProbe::title)
      .field("offset", &LoaderProbe::offset)
      .field("spot", &LoaderProbe::spot)
      .field("tint", &LoaderProbe::tint)
      .field("facing", &LoaderProbe::facing)
      .field("mode", &LoaderProbe::mode)
      .field("counts", &LoaderProbe::counts)
      .field("delays", &LoaderProbe::delays)
      .field("flags", &LoaderProbe::flags)
      .field("lines", &LoaderProbe::lines)
      .field("points", &LoaderProbe::points)
      .field("colours", &LoaderProbe::colours)
      .field("modes", &LoaderProbe::modes)
      .field("target", &LoaderProbe::target)
      .field("partner", &LoaderProbe::partner)
      .field("targets", &LoaderProbe::targets)
      .field("partners", &LoaderProbe::partners)
      .field("prefab", &LoaderProbe::prefab)
      .field("prefabs", &LoaderProbe::prefabs)
      .field("sound", &LoaderProbe::sound)
      .field("sounds", &LoaderProbe::sounds)
      .field("onPress", &LoaderProbe::on_press)
      .field("onDeath", &LoaderProbe::on_death)
      .operation("Ping", &LoaderProbe::Ping)
      .operation("SetHp", &LoaderProbe::SetHp)
      .operation("SetSpeed", &LoaderProbe::SetSpeed)
      .operation("Arm", &LoaderProbe::Arm)
      .operation("Say", &LoaderProbe::Say)
      .operation("SetMode", &LoaderProbe::SetMode)
      .operation("Aim", &LoaderProbe::Aim)
      .operation("Pair", &LoaderProbe::Pair)
      .operation("Play", &LoaderProbe::Play)
      .operation("Place", &LoaderProbe::Place);
  AssetCache::instance().register_loader<ProbeSound>(
      [](const std::filesystem::path& file, std::string&) -> std::shared_ptr<const ProbeSound> {
        // Binary mode keeps line ends as they are on platforms that would translate them.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return std::make_shared<const ProbeSound>(ProbeSound{bytes.str()});
      });
}

}  // namespace hm::engine::test
