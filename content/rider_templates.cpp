/*
 * Registers one template per tuned rider, each holding a function that assembles a rider under an
 * empty root: the first entry becomes the player, the rest bots. BuildRider makes the shared tree,
 * root to Movement to Rotation, with the collider, figures, bike and trail under Rotation, and
 * links the components to each other by pointer. It returns the Rotation part, to which the player
 * build adds wind lines, camera anchors and pusher zones, while the bot build fills in its
 * obstacle sensing. Children take their parent's layer when created, so the root's layer has to be
 * set first.
 */
#include "content/rider_templates.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/level_looks.h"
#include "content/materials.h"
#include "content/meshes.h"
#include "content/physics_layers.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/gradient.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/trail_renderer.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "presentation/bot_view.h"
#include "presentation/character_skins_holder.h"
#include "presentation/player_view.h"
#include "presentation/rider_pose.h"
#include "race/bots/bot_movement.h"
#include "race/bots/bot_rotation.h"
#include "race/objects/pusher.h"
#include "race/objects/trigger_source.h"
#include "race/path/path_follower.h"
#include "race/path/physical_properties.h"
#include "race/riders/bot_controller.h"
#include "race/riders/player_controller.h"
#include "race/steering/player_movement.h"
#include "race/steering/player_rotation.h"

namespace content {
namespace {

using engine::Vector3;

// (height, width, length) in the root's frame, whose x points down.
constexpr Vector3 kBodySize{1.6f, 0.8f, 1.8f};
constexpr float kAnchorHeight = 0.05f;  // the ground ray must not start on the road's surface

// The parameters the riders' views set, and states for the presentation to draw from.
std::shared_ptr<const engine::AnimatorController> RiderAnimatorController() {
  // Built on the first call and then shared as const by the animators of every rider, so a state
  // or parameter added here reaches bikes and figures alike.
  static const auto controller = [] {
    auto machine = std::make_shared<engine::AnimatorController>();
    machine->AddTrigger("isGroundMoving").AddTrigger("isAirMoving").AddBool("isAirTrick").AddBool("isWin").AddBool(
        "isDead").AddFloat("bend");
    machine->AddState("Idle").AddState("Ground").AddState("Air").AddState("Trick").AddState("Win").AddState("Dead");
    // These transitions start from any state, and none leads back to Idle. No condition reads
    // "bend"; it is only a value carried by the animator.
    machine->AddAnyStateTransition("Ground", {engine::AnimatorCondition::If("isGroundMoving")});
    // Trick and Air share the isAirMoving trigger, and the isAirTrick bool chooses between them.
    // Keep the two conditions opposite, or one take-off could match both.
    machine->AddAnyStateTransition("Trick", {engine::AnimatorCondition::If("isAirMoving"),
                                              engine::AnimatorCondition::If("isAirTrick")});
    machine->AddAnyStateTransition("Air", {engine::AnimatorCondition::If("isAirMoving"),
                                            engine::AnimatorCondition::IfNot("isAirTrick")});
    // Win and Dead each depend on a bool alone, whatever the ground and air parameters hold.
    machine->AddAnyStateTransition("Win", {engine::AnimatorCondition::If("isWin")});
    machine->AddAnyStateTransition("Dead", {engine::AnimatorCondition::If("isDead")});
    return std::shared_ptr<const engine::AnimatorController>(std::move(machine));
  }();
  return controller;
}

// The layer is copied once, at creation. Changing the parent's layer afterwards leaves existing
// children on the old one, so set it before adding any.
engine::GameObject& Child(engine::GameObject& parent, std::string name, const Vector3& localPosition = {}) {
  auto& child = parent.world().Create(std::move(name), &parent.transform());
  child.transform().SetLocalPosition(localPosition);
  child.SetLayer(parent.layer());
  return child;
}

// The speed trail: opaque at the rider, clear at its tail; the fade moves the tail's alpha key
// (key 1) towards the rider.
engine::Gradient TrailGradient() {
  // Each key pairs a value with its place along the trail: the tint goes from white to pale blue
  // while alpha falls from 0.8 at place 0 to zero at place 1.
  return engine::Gradient({{engine::Color(1, 1, 1, 1), 0}, {engine::Color(0.7f, 0.9f, 1, 1), 1}},
                          {{0.8f, 0}, {0, 1}});
}

// A visual part: a child at its joint, turned to its rest pose, drawn with `mesh`.
engine::GameObject& Part(engine::GameObject& parent, std::string name, std::string_view mesh, const MaterialRef& material,
                         const Vector3& joint, const Vector3& restDegrees = {}) {
  // The joint is given in the parent's frame, so a part hung on another part follows its pose as
  // well as its own.
  auto& part = Child(parent, std::move(name), joint);
  part.transform().SetLocalEulerAngles(restDegrees);
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::string(mesh));
  renderer.SetMaterial(material);
  return part;
}

// A dirt bike on the ground under the rider: seat at 0.8 m, wheels 1.2 m apart.
void AddBikeParts(engine::GameObject& bike, const RiderPaint& paint) {
  Part(bike, "Frame", Meshes::BikeFrame, paint.bike, {});
  // Both wheels share one mesh and material and differ only in z, with their hubs 0.32 m above the
  // bike's origin.
  for (const auto& [name, z] : {std::pair{"FrontWheel", 0.6f}, std::pair{"BackWheel", -0.6f}})
    Part(bike, name, Meshes::BikeWheel, Looks().wheel, {0, 0.32f, z});
  Part(bike, "Handlebar", Meshes::BikeHandlebar, Looks().chrome, {0, 0.95f, 0.4f});
}

// A rider seated on the bike, leaning forward to the handlebar, feet on the pegs.
presentation::RiderPose::Figure AddFigureParts(engine::GameObject& figure, const RiderPaint& paint) {
  presentation::RiderPose::Figure parts;
  parts.root = &figure;
  // Head and arms are children of the torso, so their rest angles add to its 30 degree lean: the
  // head ends at 30 - 20 = 10 degrees and the arms at 30 - 95 = -65. Changing the lean moves the
  // hands off the handlebar unless the arm angles change with it.
  auto& torso = Part(figure, "Torso", Meshes::RiderTorso, paint.suit, {0, 0.8f, -0.25f}, {30, 0, 0});
  auto& head = Part(torso, "Head", Meshes::RiderHead, paint.helmet, {0, 0.52f, 0}, {-20, 0, 0});
  Part(head, "Visor", Meshes::RiderVisor, paint.trim, {});
  parts.torso = &torso;
  parts.leftArm = &Part(torso, "LeftArm", Meshes::RiderArm, paint.suit, {-0.23f, 0.48f, 0}, {-95, 0, 0});
  parts.rightArm = &Part(torso, "RightArm", Meshes::RiderArm, paint.suit, {0.23f, 0.48f, 0}, {-95, 0, 0});
  // The legs hang from the figure, not the torso, so leaning the torso leaves the feet in place.
  // Their joints share the torso's height and z, 0.14 m to either side.
  parts.leftLeg = &Part(figure, "LeftLeg", Meshes::RiderLeg, paint.trim, {-0.14f, 0.8f, -0.25f}, {-35, 0, 0});
  parts.rightLeg = &Part(figure, "RightLeg", Meshes::RiderLeg, paint.trim, {0.14f, 0.8f, -0.25f}, {-35, 0, 0});
  return parts;
}

// Only the values read through PhysicalProperties go here; side movement, rotation and obstacle
// settings are set directly on the components that use them.
void SetProperties(race::PhysicalProperties& properties, const RiderTuning& tuning) {
  properties.pathFollowingSpeed = tuning.pathFollowingSpeed;
  properties.maxFlyingSpeed = tuning.maxFlyingSpeed;
  properties.gravityAcceleration = tuning.gravityAcceleration;
  properties.maxGravitySpeed = tuning.maxGravitySpeed;
  properties.accelerationByForwardPush = tuning.accelerationByForwardPush;
  properties.minXPushForce = tuning.minXPushForce;
  properties.maxXPushForce = tuning.maxXPushForce;
  properties.minYPushForce = tuning.minYPushForce;
  properties.maxYPushForce = tuning.maxYPushForce;
}

// What every rider has; returns the Rotation part, where the rest of a rider goes.
template <class Controller, class View, class Movement, class Rotation>
engine::GameObject& BuildRider(engine::GameObject& root, const RiderTuning& tuning, const engine::Template* dust,
                               int riderIndex) {
  // Set before any child exists, because Child passes this layer down through the whole tree.
  root.SetLayer(Layers::Rider);
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);  // placed, not falling, until the ride starts
  body.SetUseGravity(false);  // the flight sets its own vertical speed
  body.SetFreezeRotation(true);  // its parts turn it; a knock in the air must not spin its flight
  auto& properties = root.AddComponent<race::PhysicalProperties>();
  SetProperties(properties, tuning);
  auto& follower = root.AddComponent<race::PathFollower>();
  auto& controller = root.AddComponent<Controller>();
  auto& view = root.AddComponent<View>();

  // Rotation is nested in Movement, so a shift of the outer part carries the inner one along, and
  // a turn of the inner part leaves the outer one's axes alone.
  auto& movementPart = Child(root, "Movement");
  auto& movement = movementPart.AddComponent<Movement>();
  movement.sideMoveSpeed = tuning.sideMoveSpeed;
  movement.positionRatio = tuning.positionRatio;
  auto& rotationPart = Child(movementPart, "Rotation");
  auto& rotation = rotationPart.AddComponent<Rotation>();
  rotation.rotationSpeed = tuning.rotationSpeed;
  rotation.rotationRatio = tuning.rotationRatio;

  // Up is negative x in this frame. The one anchor serves the follower, the controller and the
  // view's dust, so moving it affects all three.
  auto& anchor = Child(rotationPart, "BottomAnchor", {-kAnchorHeight, 0, 0});
  auto& box = Child(rotationPart, "Body").AddComponent<engine::BoxCollider>();
  box.SetSize(kBodySize);
  // The box's underside is level with the anchor: its centre is at -0.05 - 0.8 = -0.85, so it
  // reaches from 0.05 m to 1.65 m above the root.
  box.SetCenter({-kAnchorHeight - kBodySize.x * 0.5f, 0, 0});

  // The figures stand upright: the root's frame has its right axis pointing down.
  auto& visual = AddUprightChild(rotationPart, "Visual");
  visual.transform().SetLocalPosition({-kAnchorHeight, 0, 0});
  // The upright child is not made by this file's Child, so the layer is given by hand before the
  // bike and skins inherit it.
  visual.SetLayer(rotationPart.layer());
  auto& bike = Child(visual, "Bike").AddComponent<engine::Animator>(RiderAnimatorController());
  AddBikeParts(bike.gameObject(), RiderPaintOf(riderIndex, 0));
  auto& pose = visual.AddComponent<presentation::RiderPose>();
  pose.animator = &bike;
  pose.bike = &bike.gameObject();
  // The rider figures the debug panel switches between, each in its own colours; the first shows.
  auto& skinsObject = Child(visual, "Skins");
  // Variant 0 matches the bike's paint, and this figure's animator is the one handed to the view
  // below. The pose receives both figures, in this order.
  auto& figure = Child(skinsObject, "Figure").AddComponent<engine::Animator>(RiderAnimatorController());
  pose.figures.push_back(AddFigureParts(figure.gameObject(), RiderPaintOf(riderIndex, 0)));
  auto& alternative = Child(skinsObject, "FigureAlt").AddComponent<engine::Animator>(RiderAnimatorController());
  pose.figures.push_back(AddFigureParts(alternative.gameObject(), RiderPaintOf(riderIndex, 1)));
  alternative.gameObject().SetActive(false);
  // Both figures must already be under this object when the holder collects them, so a further
  // figure belongs above this line.
  skinsObject.AddComponent<presentation::CharacterSkinsHolder>().CollectSkins();
  view.bikeAnimator = &bike;
  view.playerAnimator = &figure;
  view.dustParticles = dust;
  view.dustAnchor = &anchor;
  // Placed at the back end of the body box, z = -0.9, and 0.35 m above the root.
  auto& trail = Child(rotationPart, "Trail", {-kAnchorHeight - 0.3f, 0, -kBodySize.z * 0.5f}).AddComponent<engine::TrailRenderer>();
  trail.SetTrailSeconds(0.4f);
  trail.SetWidth(0.3f);
  trail.SetColorGradient(TrailGradient());
  view.trailRenderer = &trail;

  // The links are made last, once every component they point to exists.
  follower.rb = &body;
  follower.physicalProperties = &properties;
  follower.bottomAnchor = &anchor;
  controller.rigidbody = &body;
  controller.physicalProperties = &properties;
  controller.pathFollower = &follower;
  controller.characterMovement = &movement;
  controller.characterRotation = &rotation;
  controller.characterView = &view;
  controller.bottomAnchor = &anchor;
  // A bit mask rather than a layer number: layer 9 becomes 512.
  controller.roadLayer = 1 << Layers::Road;
  return rotationPart;
}

// A trigger box at the rider's side, front or back that pushes the riders it touches.
void AddPusher(engine::GameObject& parent, race::PlayerController& player, race::PusherType type, const char* name,
               const Vector3& centre, const Vector3& size) {
  auto& zone = Child(parent, std::string("Pusher") + name, centre);
  // Replaces the rider layer that Child has just copied from the parent; with it the zone would
  // count as part of the rider's body.
  zone.SetLayer(Layers::Pusher);
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(size);
  auto& source = zone.AddComponent<race::TriggerSource>();
  auto& pusher = zone.AddComponent<race::Pusher>();
  pusher.source = &source;
  pusher.pusherType = type;
  pusher.playerController = &player;
}

void BuildPlayer(engine::GameObject& root, const RiderTuning& tuning, const engine::Template* dust) {
  auto& rotationPart = BuildRider<race::PlayerController, presentation::PlayerView, race::PlayerMovement,
                                  race::PlayerRotation>(root, tuning, dust, 0);
  // One metre up and two metres ahead of the rider, turning with the Rotation part.
  auto& windlines = Child(rotationPart, "Windlines", {-1, 0, 2}).AddComponent<engine::ParticleEffect>();
  windlines.SetPlayOnStart(false);  // from take-off to landing
  windlines.SetRateOverTime(20);
  windlines.SetStartLifetimeSeconds(0.4f);
  root.GetComponent<presentation::PlayerView>()->windlines = &windlines;
  auto& player = *root.GetComponent<race::PlayerController>();
  player.flyCameraAnchor = &Child(rotationPart, "FlyCameraAnchor", {-1.2f, 0, 3});
  player.moveCameraAnchor = &Child(rotationPart, "MoveCameraAnchor", {-1.2f, 0, 1});
  // Level with the middle of the body box, so the zones cover the rider's full height.
  const float height = -kAnchorHeight - kBodySize.x * 0.5f;
  const Vector3 sideSize{kBodySize.x, 0.4f, kBodySize.z * 0.8f};
  const Vector3 endSize{kBodySize.x, kBodySize.y, 0.4f};
  // Each centre lies half a body plus half a zone away, so the zone starts where the body ends:
  // this one spans z from 0.9 to 1.3. The side zones span 0.4 to 0.8 across, left being negative
  // y.
  AddPusher(rotationPart, player, race::PusherType::Forward, "Forward", {height, 0, kBodySize.z * 0.5f + 0.2f}, endSize);
  AddPusher(rotationPart, player, race::PusherType::Back, "Back", {height, 0, -kBodySize.z * 0.5f - 0.2f}, endSize);
  AddPusher(rotationPart, player, race::PusherType::LeftSide, "LeftSide", {height, -kBodySize.y * 0.5f - 0.2f, 0}, sideSize);
  AddPusher(rotationPart, player, race::PusherType::RightSide, "RightSide", {height, kBodySize.y * 0.5f + 0.2f, 0}, sideSize);
}

void BuildBot(engine::GameObject& root, const RiderTuning& tuning, const engine::Template* dust, int riderIndex) {
  auto& rotationPart = BuildRider<race::BotController, presentation::BotView, race::BotMovement, race::BotRotation>(
      root, tuning, dust, riderIndex);
  // BuildRider returns only the Rotation part, so the movement component, which sits on that
  // part's parent, is searched for from the root.
  auto& movement = *root.GetComponentInChildren<race::BotMovement>(true);
  movement.distanceBetweenObstacleRays = tuning.distanceBetweenObstacleRays;
  movement.rayAmount = tuning.rayAmount;
  movement.rayLength = tuning.rayLength;
  movement.secondsBetweenObstacleChecks = tuning.secondsBetweenObstacleChecks;
  // Finds the "Body" box, the one box collider this file puts under a bot's Rotation part. Another
  // box added there could be picked up instead.
  movement.obstacleCollider = rotationPart.GetComponentInChildren<engine::BoxCollider>(true);
  movement.obstacleLayer = 1 << Layers::Obstacle;
  movement.botView = root.GetComponent<race::ICharacterView>();
  root.GetComponentInChildren<race::BotRotation>(true)->aheadDistance = tuning.aheadDistance;
}

}  // namespace

void RegisterRiderTemplates(engine::TemplateRegistry& registry, const RiderTuningData& tuning) {
  // Looked up once and shared by all the riders, so the dust effect has to be registered before
  // this runs and must outlive the templates.
  const engine::Template* dust = registry.Find("Effects/Dust");
  for (std::size_t i = 0; i < tuning.riders.size(); ++i) {
    const RiderTuning& rider = tuning.riders[i];
    // Keeps what follows the last slash, so "A/B" gives "B". Without a slash rfind returns npos,
    // which plus 1 wraps to 0 and keeps the whole name.
    const std::string name = rider.name.substr(rider.name.rfind('/') + 1);
    // The tuning entry is captured by copy, so the caller's data may go away or change after
    // registration; the registry key is still the full name.
    registry.Register(rider.name, engine::Template(name, [rider, dust, index = static_cast<int>(i)](engine::GameObject& root) {
                        // Order in the tuning data matters: entry 0 is built as the player, and
                        // the index of every later entry also selects that bot's paint.
                        index == 0 ? BuildPlayer(root, rider, dust) : BuildBot(root, rider, dust, index);
                      }));
  }
}

}  // namespace content
