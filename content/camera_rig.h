#pragma once

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace content {

// The game scene's cameras: the real camera's brain on `mainCamera` (a root of the scene, where
// the cameras controller looks for it), and on `rig`, which must be inactive so the controller
// wakes with its cameras listed, one virtual camera for each role (StartCamera, FollowCamera,
// FlyCamera, EndCamera) and the controller that switches them. Blend times come from the record "Settings/CameraRigData"
// ({"defaultBlendSeconds": 1, "blends": [{"from": "StartCamera", "to": "FlyCamera", "seconds": 2}]});
// without it, or without resources, the brain's defaults hold.
void BuildCameraRig(engine::GameObject& rig, engine::GameObject& mainCamera, const engine::Resources* resources);

}  // namespace content
