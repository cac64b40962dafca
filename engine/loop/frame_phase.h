#pragma once

namespace engine {

// The stages of one frame, in the order Loop::RunFrame runs them. The three fixed-step stages
// repeat once per fixed step; routines waiting for a physics step resume after each Contacts
// stage. Routines and the main-thread queue have their own places after Update, run by the loop.
enum class FramePhase {
  FixedUpdate,  // components' FixedUpdate
  PhysicsStep,  // the physics world advances one fixed step
  Contacts,     // trigger and collision callbacks of that step
  Input,        // input events
  Start,        // pending Starts
  Update,       // components' Update
  Tweens,       // after the routines and the main-thread queue
  LateUpdate,   // components' LateUpdate
  CameraBlend,  // camera placement and blending
  Render,       // drawing
  EndOfFrame,   // queued scene changes and destruction
};

constexpr int kFramePhaseCount = static_cast<int>(FramePhase::EndOfFrame) + 1;

}  // namespace engine
