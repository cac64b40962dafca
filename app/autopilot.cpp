#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/physics/colliders.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_system.h"
#include "levels/area_road.h"
#include "race/bots/bot_movement.h"
#include "race/level/vorpelquist_level.h"
#include "race/objects/level_failing_obstacle.h"
#include "race/path/level_view_provider.h"
#include "race/riders/player_controller.h"

namespace vorpelquist {
namespace {

constexpr float kLookAheadUnits = 28;     // how far along the road obstacles are avoided
constexpr float kRiderHalfWidth = 0.6f;   // units, with a little room
constexpr float kObstacleMargin = 0.6f;   // units kept between the rider and an obstacle
constexpr float kEdgeMargin = 1.2f;       // units kept from the road's edge
constexpr float kLaneStep = 0.25f;        // units between the lanes tried
constexpr float kMaxLanesEachSide = 200;  // 50 units: wider than any road, however wide an area says
constexpr float kPushReach = 2.5f;        // units along the road within which a bot is met
constexpr float kPushAcross = 2.5f;       // units across within which a met bot is leant into
constexpr float kPushAhead = 0.5f;        // units a bot must be ahead to be worth a push
constexpr int kRivalsKept = 2;            // bots left riding that the rider no longer leans into
constexpr float kRoomAlong = 2.2f;        // units along the road within which bots beside are given room
constexpr float kRoomBehind = 4;          // units behind within which a bot closing in is given room
constexpr float kRoomAhead = 4;           // units ahead within which a bot being caught is given room
constexpr float kRoomAcross = 1.6f;       // units across kept from them
// Units across between middles within which a side pusher meets a bot: 1.2 (the zones reach 0.8,
// a bot is 0.4 wide either side), with room for the rider lagging behind its target.
constexpr float kReachAcross = 1.45f;
constexpr float kCrowdCost = 4;           // units of lane change a crowded lane is worth avoiding
constexpr float kKnockOffCost = 16;       // units of lane change a knock-off by chance is worth avoiding
constexpr float kMaxFingerPxPerFrame = 48;  // a quick but human swipe
constexpr float kAirGain = 0.25f;         // share of the air error corrected per frame
constexpr float kAimAheadUnits = 10;      // the air aim's point along the next road

// An obstacle as the rider's road sees it.
struct RoadSpan {
  float along;       // units from the road's start
  float across;      // sideways offset of its centre
  float halfAcross;  // half its width across the road
  float halfAlong;
};

// Lanes the rider keeps out of, for a bot near it: (low, high) across the road, costing `cost`.
struct BotRoom {
  const race::CharacterController* rider;
  float low;
  float high;
  float cost;
};

// The bots around the rider on its road: the lane to lean into one of them, if any, and the room
// the others are given.
struct Traffic {
  float preferred;                                      // the lane the rider would take but for obstacles
  const race::CharacterController* leanedInto = nullptr;
  std::vector<BotRoom> rooms;
};

// Units per second along the road, with the boost of the moment.
float SpeedOf(const race::CharacterController& rider) {
  return rider.physicalProperties
             ? rider.physicalProperties->pathFollowingSpeed + rider.physicalProperties->forwardAdditionalSpeed
             : 0;
}

// The largest sideways offset the rider keeps on `road`, clear of its edges.
float EdgeLimit(const race::RoadView& road) {
  const auto* shape = road.gameObject().GetComponent<levels::AreaRoad>();
  const float halfWidth = shape != nullptr ? shape->width() * 0.5f : 3.0f;
  return std::max(halfWidth - kEdgeMargin, 0.0f);
}

// The box's extent across and along the road at the box's place on `path`.
RoadSpan SpanOf(const engine::BoxCollider& box, const engine::SplinePath& path) {
  const auto& transform = box.transform();
  const engine::Vector3 centre = transform.TransformPoint(box.center());
  const float time = path.ClosestTime(centre);
  const engine::Quaternion frame = path.RotationAt(time);
  const engine::Vector3 acrossAxis = frame * engine::Vector3::Up();
  const engine::Vector3 alongAxis = frame * engine::Vector3::Forward();
  const engine::Vector3 half = engine::Vector3::Scale(box.size(), transform.lossyScale()) * 0.5f;
  const engine::Vector3 axes[] = {transform.right() * half.x, transform.up() * half.y, transform.forward() * half.z};
  RoadSpan span{time * path.length(), engine::Vector3::Dot(centre - path.PointAt(time), acrossAxis), 0, 0};
  for (const auto& axis : axes) {
    span.halfAcross += std::abs(engine::Vector3::Dot(axis, acrossAxis));
    span.halfAlong += std::abs(engine::Vector3::Dot(axis, alongAxis));
  }
  // The abyss lies under every road: it is avoided by staying on the road, not by a lane.
  const float below = engine::Vector3::Dot(centre - path.PointAt(time), frame * engine::Vector3::Right());
  if (below > half.y + 3) span.halfAcross = -1;
  return span;
}

// A bot pulling away just ahead is pushed by leaning into it, while more than kRivalsKept bots
// ride: the rider does not chase bots across the road, nor knock off the ones it is already beating,
// nor leave itself without a race. Every other bot beside it, or closing in on it from behind or
// being caught up, is given room across all the road it covers on its way to the lane it slides
// to, so that the side pushers do not knock it off by chance: lanes near it are crowded, and those
// within a side pusher's reach of a bot beside, or past it, are a knock-off.
Traffic TrafficAround(const race::VorpelquistLevel& level, const race::PlayerController& player,
                      const race::RoadView& road, float along, float across) {
  Traffic traffic{across, nullptr, {}};
  const std::vector<race::CharacterController*> riders = level.Characters();
  const auto riding = std::count_if(riders.begin(), riders.end(), [&](const race::CharacterController* rider) {
    return rider != &player && rider->Outcome() == race::RideOutcome::Riding;
  });
  const float speed = SpeedOf(player);
  float nearest = kPushReach;
  for (const race::CharacterController* rider : riders) {
    if (rider == &player || !rider->WasOnRoad() || rider->Outcome() != race::RideOutcome::Riding ||
        !rider->characterRotation || rider->characterRotation->LastRoad.Get() != &road || !rider->pathFollower ||
        !rider->characterMovement)
      continue;
    const float gap = rider->pathFollower->distanceTravelled() - along;
    const float botAcross = rider->characterMovement->TargetPosition().y;
    const auto* bot = dynamic_cast<const race::BotMovement*>(rider->characterMovement.Get());
    const float heading = bot != nullptr ? bot->TargetY() : botAcross;
    const float low = std::min(botAcross, heading);
    const float high = std::max(botAcross, heading);
    const bool beside = std::abs(gap) < kRoomAlong;
    const float closing = gap > 0 ? speed - SpeedOf(*rider) : SpeedOf(*rider) - speed;
    if (beside || (closing > 0 && gap > -kRoomBehind && gap < kRoomAhead))
      traffic.rooms.push_back({rider, low - kRoomAcross, high + kRoomAcross, kCrowdCost});
    constexpr float kFar = std::numeric_limits<float>::infinity();
    if (beside)
      traffic.rooms.push_back({rider, botAcross > across ? low - kReachAcross : -kFar,
                               botAcross > across ? kFar : high + kReachAcross, kKnockOffCost});
    if (riding <= kRivalsKept || gap < kPushAhead || gap >= nearest || std::abs(botAcross - across) > kPushAcross)
      continue;
    nearest = gap;
    traffic.leanedInto = rider;
    traffic.preferred = botAcross + (botAcross > across ? -1.1f : 1.1f);
  }
  return traffic;
}

// The lane (a multiple of kLaneStep within ±limit) clear of the obstacles ahead that is nearest
// the preferred one, counting the room the bots are given; the preferred lane when none is clear.
float CheapestLane(float limit, const std::vector<RoadSpan>& ahead, const Traffic& traffic) {
  const float preferred = std::clamp(traffic.preferred, -limit, limit);
  float best = preferred;
  float bestCost = std::numeric_limits<float>::infinity();
  const int lanes = static_cast<int>(std::min(limit / kLaneStep, kMaxLanesEachSide));
  for (int k = -lanes; k <= lanes; ++k) {
    const float lane = static_cast<float>(k) * kLaneStep;
    const bool free = std::none_of(ahead.begin(), ahead.end(), [&](const RoadSpan& span) {
      return std::abs(lane - span.across) < span.halfAcross + kRiderHalfWidth + kObstacleMargin;
    });
    if (!free) continue;
    float cost = std::abs(lane - preferred);
    for (const BotRoom& room : traffic.rooms)
      if (room.rider != traffic.leanedInto && lane > room.low && lane < room.high) cost += room.cost;
    if (cost < bestCost) {
      bestCost = cost;
      best = lane;
    }
  }
  return best;
}

}  // namespace

Autopilot::Autopilot(engine::Loop& loop, engine::TouchInput& input, const engine::Platform& platform,
                     di::InjectionBinder& binder)
    : loop(loop), world(*binder.GetInstance<engine::World>()), platform(platform), binder(binder), finger(input) {
  frameHandler = loop.AddPhaseHandler(engine::FramePhase::Update, [this] { Frame(); });
}

Autopilot::~Autopilot() { loop.RemovePhaseHandler(frameHandler); }

void Autopilot::Frame() {
  race::VorpelquistLevel* level = binder.GetInstance<race::ILevelViewProvider>()->Level();
  const auto* player = level != nullptr ? dynamic_cast<const race::PlayerController*>(level->Player()) : nullptr;
  if (player == nullptr || player->IsEnd() || !player->characterMovement || !player->characterRotation) {
    Lift();
    return;
  }
  if (player->characterMovement->IsActive()) {
    const float units = RoadCorrection(*level, *player);
    const float speed = std::max(player->characterMovement->sideMoveSpeed, 0.001f);
    Drag(units * 1000 / speed);
  } else if (player->characterRotation->IsActive()) {
    const float degrees = AirCorrection(*level, *player) * kAirGain;
    Drag(degrees / std::max(player->characterRotation->rotationSpeed, 0.001f));
  } else {
    Drag(0);  // before the ride: the finger rests in the band, as a player's would
  }
}

const std::vector<engine::Ref<engine::BoxCollider>>& Autopilot::ObstaclesOf(race::VorpelquistLevel& level) {
  if (obstaclesLevel.Get() == &level) return obstacles;
  obstaclesLevel = &level;
  obstacles.clear();
  for (const auto* obstacle : level.gameObject().GetComponentsInChildren<race::LevelFailingObstacle>())
    for (auto* box : obstacle->gameObject().GetComponentsInChildren<engine::BoxCollider>()) obstacles.emplace_back(box);
  return obstacles;
}

float Autopilot::RoadCorrection(race::VorpelquistLevel& level, const race::PlayerController& player) {
  const race::RoadView* road = player.characterRotation->LastRoad.Get();
  const engine::SplinePath* path = road != nullptr ? road->Path() : nullptr;
  if (path == nullptr || !player.pathFollower) return 0;
  const float along = player.pathFollower->distanceTravelled();
  const float across = player.characterMovement->TargetPosition().y;

  std::vector<RoadSpan> ahead;
  for (const auto& box : ObstaclesOf(level)) {
    if (!box) continue;  // a box stack's boxes go with their stack
    const RoadSpan span = SpanOf(*box, *path);
    if (span.halfAcross < 0 || span.along + span.halfAlong < along - 1 ||
        span.along - span.halfAlong > along + kLookAheadUnits)
      continue;
    ahead.push_back(span);
  }
  const Traffic traffic = TrafficAround(level, player, *road, along, across);
  return CheapestLane(EdgeLimit(*road), ahead, traffic) - across;
}

float Autopilot::AirCorrection(const race::VorpelquistLevel& level, const race::PlayerController& player) const {
  const race::RoadView* next = level.Roads().GetNextRoad(player.characterRotation->LastRoad.Get());
  const engine::SplinePath* path = next != nullptr ? next->Path() : nullptr;
  if (path == nullptr || !player.bottomAnchor) return 0;
  const engine::Vector3 from = player.bottomAnchor->transform().position();
  const float time = std::min(path->ClosestTime(from) + kAimAheadUnits / std::max(path->length(), 1.0f), 1.0f);
  // It lands in the lane it took off from, as far as the next road is wide: the bots aim at its
  // middle, and flying across to it would meet them in the air.
  const float limit = EdgeLimit(*next);
  const float across = std::clamp(player.characterMovement->TargetPosition().y, -limit, limit);
  const engine::Vector3 target = path->PointAt(time) + path->RotationAt(time) * engine::Vector3::Up() * across;
  engine::Vector3 facing = player.bottomAnchor->transform().forward();
  engine::Vector3 wanted = target - from;
  facing.y = 0;
  wanted.y = 0;
  if (facing.SqrMagnitude() < 1e-6f || wanted.SqrMagnitude() < 1e-6f) return 0;
  return engine::Vector3::SignedAngle(facing, wanted, engine::Vector3::Up());
}

void Autopilot::Drag(float scaledPixels) {
  const float width = static_cast<float>(platform.ScreenWidth());
  const engine::Vector2 rest{width * 0.5f, static_cast<float>(platform.ScreenHeight()) * 0.3f};
  if (!down) {
    if (engine::ui::UiSystem::Of(world).Raycast(rest) != nullptr) return;
    position = rest;
    finger.Press(kFingerId, position);
    down = true;
    return;
  }
  const float pixels = std::clamp(scaledPixels * platform.Dpi() / engine::TouchInput::kReferenceDpi,
                                  -kMaxFingerPxPerFrame, kMaxFingerPxPerFrame);
  if (position.x + pixels < width * 0.1f || position.x + pixels > width * 0.9f) {
    Lift();  // back to the middle on the next frame, as a thumb runs out of screen
    return;
  }
  position.x += pixels;
  finger.Move(kFingerId, position);
}

void Autopilot::Lift() {
  if (!down) return;
  finger.Release(kFingerId);
  down = false;
}

}  // namespace vorpelquist
