/*
 * Assembles the game scene's cameras from code, with blend times from an optional JSON record. The
 * record is converted by the from_json overloads, which check its numbers, and is then copied into
 * the brain on the main camera. After that each role gets a child object of its own, and the
 * controller on the parent receives pointers to the four role components.
 */
#include "content/camera_rig.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/resources/records.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "race/cameras/game_cameras_controller.h"
#include "race/cameras/role_cameras.h"

namespace content {
namespace {

struct CameraBlend {
  std::string from;
  std::string to;
  float seconds = 0;
};

struct CameraRigData {
  float defaultBlendSeconds = engine::CameraBlends::kDefaultSeconds;
  std::vector<CameraBlend> blends;
};

constexpr std::size_t kMaxBlends = 64;

// Blend times the brain takes: finite and not negative.
float Seconds(const nlohmann::json& json, const char* member) {
  const float seconds = json.at(member).get<float>();
  // The finite check is needed beside the comparison: NaN < 0 is false, so NaN would otherwise
  // pass as a blend time.
  if (!std::isfinite(seconds) || seconds < 0)
    throw nlohmann::json::out_of_range::create(406, std::string(member) + ": expected 0 or more seconds", &json);
  return seconds;
}

// The JSON library finds this overload through the namespace of CameraBlend, once for each element
// when the rig's `blends` are converted.
void from_json(const nlohmann::json& json, CameraBlend& blend) {
  json.at("from").get_to(blend.from);
  json.at("to").get_to(blend.to);
  blend.seconds = Seconds(json, "seconds");
}

// Both members are required: at() throws when one is missing, so a record can't leave out the
// default time and set only pairs.
void from_json(const nlohmann::json& json, CameraRigData& data) {
  data.defaultBlendSeconds = Seconds(json, "defaultBlendSeconds");
  const auto& blends = json.at("blends");
  // Counted before the conversion, so an oversized list is refused without building its entries;
  // 64 pairs pass, 65 do not.
  if (blends.size() > kMaxBlends)
    throw nlohmann::json::out_of_range::create(406, "blends: at most 64 pairs", &json);
  blends.get_to(data.blends);
}

template <class Role>
race::GameCamera& AddRole(engine::GameObject& parent, const char* name, race::CameraType type,
                          const engine::Vector3& followOffset) {
  // The virtual camera and its role share one new child of `parent`, so the plain pointer in `cm`
  // refers to a component of the role's own object.
  auto& object = parent.world().Create(name, &parent.transform());
  auto& virtualCamera = object.AddComponent<engine::VirtualCamera>();
  virtualCamera.SetFollowOffset(followOffset);
  auto& role = object.AddComponent<Role>();
  role.type = type;
  role.cm = &virtualCamera;
  return role;
}

}  // namespace

void BuildCameraRig(engine::GameObject& parent, engine::GameObject& mainCamera, const engine::Resources* resources) {
  // Checked before anything is added, so a refused call leaves both objects as they were.
  if (parent.activeSelf()) throw std::logic_error("the camera rig is built on an inactive object");
  mainCamera.AddComponent<engine::Camera>();
  auto& brain = mainCamera.AddComponent<engine::CameraBrain>();
  // A record that is there but wrong is the shipped data's fault: ResourceError names the file.
  const auto rig = resources != nullptr ? engine::LoadRecord<CameraRigData>(*resources, "Settings/CameraRigData")
                                        : std::nullopt;
  if (rig) {
    brain.blends().SetDefault(rig->defaultBlendSeconds);
    for (const auto& blend : rig->blends) brain.blends().Set(blend.from, blend.to, blend.seconds);
  }
  auto& controller = parent.AddComponent<race::GameCamerasController>();
  // Offsets in the followed anchor's frame, whose x points down on a road: behind and above.
  controller.cameras = {
      &AddRole<race::StartCamera>(parent, "StartCamera", race::CameraType::Start, {-6, 0, -10}),
      &AddRole<race::FollowCamera>(parent, "FollowCamera", race::CameraType::Follow, {-4, 0, -7}),
      &AddRole<race::FlyCamera>(parent, "FlyCamera", race::CameraType::Fly, {-5, 0, -9}),
      &AddRole<race::EndCamera>(parent, "EndCamera", race::CameraType::End, {-3, 0, 6}),
  };
}

}  // namespace content
