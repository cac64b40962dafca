#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/loop/clock.h"
#include "engine/scene/world.h"

namespace engine::testing_support {

// A world on a manual clock with a real camera and its brain; Frame() runs 1/60 s frames.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    world.scenes().CreateScene("Test");
    auto& object = world.Create("Main Camera");
    camera = &object.AddComponent<Camera>();
    brain = &object.AddComponent<CameraBrain>();
  }

  VirtualCamera& MakeVirtual(const std::string& name, const Vector3& position, int priority = 0) {
    auto& object = world.Create(name);
    object.transform().SetPosition(position);
    auto& virtualCamera = object.AddComponent<VirtualCamera>();
    virtualCamera.SetPriority(priority);
    return virtualCamera;
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world.loop().Tick();
  }

  // Frames run until the brain is no longer blending (at most `limit`).
  int FramesUntilBlendEnds(int limit = 1000) {
    int frames = 0;
    while (brain->IsBlending() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }

  Vector3 cameraPosition() const { return camera->transform().position(); }

  ManualClock clock;
  World world{clock};
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

}  // namespace engine::testing_support
