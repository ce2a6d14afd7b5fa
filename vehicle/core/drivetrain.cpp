/*
 * Drives a car from pedals and steering to wheel torques and body forces, one physics step at a
 * time. Step runs in a fixed order: it sanitizes the tuning, measures the body's motion, then sets
 * steering, gearbox, engine and clutch, differential, traction control, brakes and stability aid,
 * and ends with chassis forces, fuel and heat. Later stages adjust what earlier ones wrote to the
 * wheels, so the order matters. The state s_ and the private timers carry over between steps, and
 * AutoReverse and SelectGear act on the same state. AutoReverse is not called by Step, so its
 * changes to the inputs must be made before they are passed in.
 */
#include "vehicle/core/drivetrain.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace ravik {

namespace {
constexpr float kAirDensity = 1.2f;                 // kg/m^3
constexpr float kLaunchRevShare = 0.4f;             // of the rev range the clutch slips at, full throttle
constexpr float kFreeRevRate = 6;                   // engine follows its target this fast, 1/s, out of gear
constexpr float kLockedRevRate = 25;                // and in gear with the clutch taken up
constexpr float kLimiterCut = 0.08f;                // s of cut once the limiter is hit
constexpr float kLimitedSlipGain = 60;              // N m per rad/s of difference between an axle's wheels
constexpr float kDownshiftShare = 0.62f;            // of the upshift revs the lower gear must stay under
constexpr float kCounterSteerFrom = 4;              // degrees of slide before the counter-steer helps
constexpr float kReverseSelectSpeed = 1.5f;         // km/h: below it the brake selects reverse
constexpr float kAidsFromSpeed = 5;                 // km/h; ABS and ESP sleep below it
constexpr float kEspFromSpeed = 25;                 // km/h
constexpr float kEspGrip = 0.85f;                   // of g the stability aid expects the tyres to corner with
constexpr float kHeatRunning = 90, kHeatCold = 15;  // degrees C
constexpr float kHeatRate = 0.02f;                  // of the difference a second

// Needed ahead of the clamps, because comparisons with NaN are false and a clamp can let it
// through.
float Fin(float v) { return std::isfinite(v) ? v : 0.f; }
}  // namespace

bool WheelsAlive(std::span<const DriveWheel> wheels) {
  for (auto& w : wheels)
    if (!w.wheel) return false;
  return true;
}

// Share of peak torque at given revs: a sine rise from 0.55 to 1 at the peak, then a parabola down
// to 0.7 at maximum revs. Despite its name, peakTorqueRPM is used as a share of maxEngineRPM. With
// 0.6, 30% of the revs give about 0.87 and 80% give 0.925.
float EngineTorqueShare(const DriveTuning& t, float rpm) {
  if (t.maxEngineRPM <= 0 || rpm <= 0) return 0;
  float x = rpm / t.maxEngineRPM;
  float peak = std::clamp(t.peakTorqueRPM, 0.2f, 0.95f);
  if (x <= peak) return 0.55f + 0.45f * std::sin(1.5707963f * x / peak);
  float u = (x - peak) / (1.f - peak);
  return std::max(0.f, 1.f - 0.3f * u * u);
}

float GearRatio(const DriveTuning& t, int index) {
  if (t.gears.empty()) return 0;
  return t.gears[std::clamp(index, 0, int(t.gears.size()) - 1)];
}

// Spaces the ratios geometrically, so each upshift drops the revs by the same factor: five gears
// from 3.2 to 0.8 become 3.2, 2.26, 1.6, 1.13 and 0.8. The top ratio puts 97% of maximum revs at
// 5% over maxspeed. For 200 km/h, a 0.34 m wheel, 6500 rpm and a final ratio of 3.9 it comes to
// about 0.99.
void FitGearsToTopSpeed(DriveTuning& t, float wheelRadius) {
  int n = std::max<int>(1, int(t.gears.size()));
  t.gears.resize(n);
  float topSpeed = t.maxspeed / kKmhPerMs * 1.05f;  // a little over, so the car reaches it
  float wheelRpmAtTop = topSpeed / (6.2831853f * std::max(wheelRadius, 0.05f)) * 60.f;
  float top = t.maxEngineRPM * 0.97f / (wheelRpmAtTop * std::max(t.finalRatio, 0.1f));
  // First gear is never taller than top gear, so the ratios cannot rise along the list. A single
  // gear gets the top ratio.
  float first = std::max(t.firstGearRatio, top);
  for (int i = 0; i < n; ++i) {
    float f = n == 1 ? 1.f : float(i) / float(n - 1);
    t.gears[i] = first * std::pow(top / first, f);
  }
}

void SanitizeTuning(DriveTuning& t) {
  auto c = [](float& v, float lo, float hi, float fallback) {
    // A value that is not finite takes the fallback, while a finite one outside the range moves to
    // the nearer end.
    v = std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
  };
  using namespace TuningRange;
  c(t.maxspeed, kMinSpeed, kMaxSpeed, 200);
  c(t.maxEngineTorque, kMinTorque, kMaxTorque, 200);
  c(t.brakeTorque, kMinBrake, kMaxBrake, 2000);
  c(t.gearShiftingThreshold, kMinShiftThreshold, kMaxShiftThreshold, 0.85f);
  c(t.clutchInertia, kMinClutch, kMaxClutch, 0.25f);
  c(t.minEngineRPM, 300, 3000, 800);
  // Relies on minEngineRPM being cleaned just before. The gap of at least 1000 keeps the rev range
  // in Step above zero.
  c(t.maxEngineRPM, t.minEngineRPM + 1000, 20000, 6500);
  c(t.finalRatio, 0.5f, 20, 3.9f);
  c(t.reverseGearRatio, 0.5f, 20, 3.2f);
  c(t.steerAngle, 5, 60, 38);
  c(t.highspeedsteerAngle, 1, 60, 8);
  c(t.highspeedsteerAngleAtspeed, 10, 400, 120);
  c(t.steerHelperLinearVelStrength, 0, 1, 0.1f);
  c(t.steerHelperAngularVelStrength, 0, 1, 0.1f);
  c(t.handbrakeTorque, 0, 100000, 5000);
  for (float& g : t.gears) c(g, 0.2f, 20, 1);
}

// Lets the brake pedal select reverse and the throttle select first gear again near standstill.
// The speed tested is the one the last Step measured. Asking for one pedal pressed and the other
// released keeps a driver holding both from flipping the direction.
void Drivetrain::AutoReverse(DriveInputs& in) {
  if (t_.AutomaticGear && !s_.NGear && s_.engineRunning) {
    if (s_.direction == 1 && s_.speed < kReverseSelectSpeed && in.brake > 0.5f && in.throttle < 0.1f)
      SelectGear(-1, false);
    else if (s_.direction == -1 && s_.speed > -kReverseSelectSpeed && in.throttle > 0.5f && in.brake < 0.1f)
      SelectGear(0, false);
  }
  // In reverse the pedals trade places, from the very call that selects it: the brake pedal now
  // drives the car backwards and the throttle brakes it.
  if (s_.direction == -1) std::swap(in.throttle, in.brake);
}

// Takes -1 for reverse and 0 upwards for the forward gears. In neutral the gear is still stored
// but the direction is 0. With a shift pause, changingGear cuts the drive until Step has run the
// timer down.
void Drivetrain::SelectGear(int gear, bool withShiftPause) {
  int top = std::max(0, int(t_.gears.size()) - 1);
  gear = std::clamp(gear, -1, top);
  if (gear < 0) {
    s_.currentGear = 0;
    s_.direction = s_.NGear ? 0 : -1;
  } else {
    s_.currentGear = gear;
    s_.direction = s_.NGear ? 0 : 1;
  }
  if (withShiftPause && t_.gearShiftingDelay > 0) {
    s_.changingGear = true;
    shiftTimer_ = t_.gearShiftingDelay;
  }
}

void Drivetrain::AutoShift(const DriveInputs& in, float) {
  if (s_.direction != 1 || s_.NGear || s_.changingGear || t_.gears.empty()) return;
  float up = t_.gearShiftingThreshold * t_.maxEngineRPM;
  int g = std::clamp(s_.currentGear, 0, int(t_.gears.size()) - 1);
  // Waiting for clutchTake_ to reach 1 stops an upshift on revs that come from a slipping clutch.
  if (s_.engineRPM > up && g < int(t_.gears.size()) - 1 && in.throttle > 0.1f && clutchTake_ >= 1) {
    // Going down is decided by the revs the lower gear would have. With 6500 rpm and a threshold
    // of 0.85, upshifts come above 5525 and downshifts below a predicted 3425. Right after an
    // upshift the prediction is still near 5525, so the box does not hunt between two gears.
    SelectGear(g + 1, true);
  } else if (g > 0 && s_.engineRPM * GearRatio(t_, g - 1) / GearRatio(t_, g) < up * kDownshiftShare) {
    SelectGear(g - 1, true);
  }
}

void Drivetrain::Step(Rigidbody& body, std::span<DriveWheel> wheels, const DriveInputs& raw, float dt) {
  if (dt <= 0 || !WheelsAlive(wheels)) return;
  SanitizeTuning(t_);  // a tuner's NaN or extreme never reaches the physics
  DriveInputs in;
  in.throttle = Clamp01(Fin(raw.throttle));
  in.brake = Clamp01(Fin(raw.brake));
  in.steer = Clamp(Fin(raw.steer), -1, 1);
  in.handbrake = Clamp01(Fin(raw.handbrake));
  in.clutch = Clamp01(Fin(raw.clutch));
  in.boost = Clamp01(Fin(raw.boost));

  Quat q = body.rotation();
  Vec3 fwd = q * Vec3Forward, up = q * Vec3Up, right = q * Vec3Right;
  Vec3 v = body.velocity();
  s_.speed = glm::dot(v, fwd) * kKmhPerMs;
  float absSpeed = std::fabs(s_.speed);
  int grounded = 0;
  for (auto& w : wheels) grounded += w.wheel->isGrounded() ? 1 : 0;
  s_.isGrounded = grounded > 0;
  Vec3 vPlanar = v - up * glm::dot(v, up);
  // Positive when the car slides to its right. Below 1 m/s the direction of travel is too
  // uncertain and the angle is 0, as it is when rolling backwards.
  s_.driftAngle =
      glm::length(vPlanar) > 1.f ? std::atan2(glm::dot(vPlanar, right), glm::dot(vPlanar, fwd)) * kRad2Deg : 0.f;
  if (s_.speed < 0) s_.driftAngle = 0;

  // Steering: narrower at speed, helped into a slide.
  float lock = t_.steerAngle;
  if (t_.useSteeringLimiter)
    lock = t_.steerAngle + (t_.highspeedsteerAngle - t_.steerAngle) * Clamp01(absSpeed / t_.highspeedsteerAngleAtspeed);
  float target = in.steer;
  // The slide angle is added with its own sign, which turns the wheels towards the slide.
  if (t_.useCounterSteering && grounded && s_.speed > 15 && std::fabs(s_.driftAngle) > kCounterSteerFrom)
    target += Clamp(s_.driftAngle * t_.counterSteeringFactor / std::max(lock, 1.f), -1, 1);
  target = Clamp(target, -1, 1);
  steer_ = MoveTowards(steer_, target, t_.steeringSpeed * dt);
  s_.appliedSteer = steer_;
  for (auto& w : wheels) w.wheel->steerAngle = w.steered ? steer_ * lock : 0.f;

  // Gearbox.
  if (shiftTimer_ > 0) {
    shiftTimer_ -= dt;
    if (shiftTimer_ <= 0) s_.changingGear = false;
  }
  if (t_.AutomaticGear) AutoShift(in, dt);

  // Engine and clutch.
  bool fed = s_.engineRunning && s_.fuelInput > 0 && s_.fuelTank > 0;
  throttle_ = fed ? in.throttle : 0.f;
  float frontShare = 0;
  switch (t_.wheelTypeChoise) {
    case WheelType::FWD:
      frontShare = 1;
      break;
    case WheelType::RWD:
      frontShare = 0;
      break;
    case WheelType::AWD:
      frontShare = 0.5f;
      break;
    case WheelType::BIASED:
      frontShare = 1 - Clamp01(t_.biasedRearShare);
      break;
  }
  float wheelRpm = 0, drivenCount = 0;
  // Only driven wheels count towards the mean, and by magnitude, so reverse gives positive engine
  // revs as well.
  for (auto& w : wheels) {
    float share = w.axle == Axle::Front ? frontShare : 1 - frontShare;
    if (share > 0) {
      wheelRpm += std::fabs(w.wheel->rpm());
      drivenCount += 1;
    }
  }
  if (drivenCount > 0) wheelRpm /= drivenCount;
  float ratio = (s_.direction < 0 ? t_.reverseGearRatio : GearRatio(t_, s_.currentGear)) * t_.finalRatio;
  bool inGear = s_.direction != 0 && !s_.NGear && !s_.changingGear && s_.engineRunning;
  float range = t_.maxEngineRPM - t_.minEngineRPM;
  float wheelDriven = wheelRpm * ratio;
  // With 800 to 6500 rpm, full throttle holds 3080 while the clutch slips and a closed throttle
  // holds 800.
  float launch = t_.minEngineRPM + throttle_ * kLaunchRevShare * range;
  float targetRpm, rate;
  if (!s_.engineRunning) {
    targetRpm = 0;
    rate = kFreeRevRate;
    clutchTake_ = 0;
  } else if (inGear) {
    // Below the launch revs the clutch slips and the engine holds them.
    bool slipping = wheelDriven < launch;
    targetRpm = std::max(wheelDriven, slipping ? launch : t_.minEngineRPM);
    rate = slipping ? kFreeRevRate : kLockedRevRate;
    float takeUp = dt / std::max(t_.clutchInertia, 0.05f);
    // Capped at 0.99 while slipping, so that exactly 1 means locked, which AutoShift tests for.
    clutchTake_ = slipping ? std::min(clutchTake_ + takeUp, 0.99f) : 1.f;
  } else {
    targetRpm = t_.minEngineRPM + throttle_ * range;
    rate = kFreeRevRate;
    clutchTake_ = 0;
  }
  // The factor is held at 1 so that a long step lands on the target instead of overshooting it.
  s_.engineRPM += (targetRpm - s_.engineRPM) * std::min(1.f, rate * dt);
  s_.engineRPM = std::clamp(s_.engineRPM, 0.f, t_.maxEngineRPM * 1.02f);
  if (limiterTimer_ > 0) limiterTimer_ -= dt;
  // The cut is renewed while the revs stay at 98.5% or more, so drive returns 0.08 s after they
  // fall below that.
  if (t_.useRevLimiter && s_.engineRPM >= t_.maxEngineRPM * 0.985f) limiterTimer_ = kLimiterCut;

  float torque = EngineTorqueShare(t_, s_.engineRPM) * t_.maxEngineTorque * throttle_;
  if (t_.useNOS && in.boost > 0.5f) torque *= t_.NOSMultiplier;
  if (inGear && throttle_ < 0.05f && wheelDriven > launch)
    torque -= t_.engineBraking * t_.maxEngineTorque * Clamp01(s_.engineRPM / t_.maxEngineRPM);
  // Both limits take away drive but keep a negative torque, so engine braking still works.
  if (limiterTimer_ > 0) torque = std::min(torque, 0.f);
  if (absSpeed >= t_.maxspeed) torque = std::min(torque, 0.f);
  // In gear the clutch passes at least 35%, so the car pulls away at once instead of waiting for
  // the take-up. The clutch pedal scales this down to nothing.
  float clutchShare = (1 - in.clutch) * (inGear ? std::max(clutchTake_, 0.35f) : 0.f);
  float wheelTorque = torque * ratio * t_.drivetrainEfficiency * clutchShare * (s_.direction < 0 ? -1.f : 1.f);
  s_.engineLoad = s_.engineRunning ? Clamp01(throttle_ * (limiterTimer_ > 0 ? 0.3f : 1.f)) : 0.f;

  // Differential: the axles' shares, then each axle's wheels.
  s_.TCSAct = s_.ABSAct = s_.ESPAct = false;
  for (Axle axle : {Axle::Front, Axle::Rear}) {
    float share = axle == Axle::Front ? frontShare : 1 - frontShare;
    int n = 0;
    WheelCollider *left = nullptr, *rightW = nullptr;
    for (auto& w : wheels)
      if (w.axle == axle) {
        ++n;
        if (w.side < 0 && !left) left = w.wheel.get();
        if (w.side > 0 && !rightW) rightW = w.wheel.get();
      }
    if (n == 0) continue;
    // The axle's share is divided by its number of wheels, so an extra wheel does not add torque.
    float each = wheelTorque * share / n;
    for (auto& w : wheels)
      if (w.axle == axle) w.wheel->motorTorque = each;
    if (t_.differentialType == DifferentialType::Limited && left && rightW && share > 0) {
      float limit = t_.limitedSlipRatio * std::fabs(wheelTorque * share) * 0.5f;
      // Moves torque from the faster wheel to the slower one without changing the axle's sum. A
      // difference of 2 rad/s moves 120 N m, unless the limit, which grows with the axle's torque,
      // is lower.
      float move = Clamp(kLimitedSlipGain * (left->angularVelocity() - rightW->angularVelocity()), -limit, limit);
      left->motorTorque -= move;
      rightW->motorTorque += move;
    }
  }
  if (t_.TCS && throttle_ > 0.05f) {
    for (auto& w : wheels) {
      WheelHit hit;
      // Slip and torque must have the same sign, which means the wheel spins the way it is driven;
      // this covers reverse as well.
      if (w.wheel->motorTorque != 0 && w.wheel->GetGroundHit(hit) && hit.forwardSlip * w.wheel->motorTorque > 0 &&
          std::fabs(hit.forwardSlip) > t_.TCSThreshold) {
        w.wheel->motorTorque *= 1 - Clamp01(t_.TCSStrength);
        s_.TCSAct = true;
      }
    }
  }

  // Brakes, ABS, ESP and the handbrake.
  for (auto& w : wheels) {
    float share = w.axle == Axle::Front ? t_.frontBrakeShare : 1 - t_.frontBrakeShare;
    // The factor 2 makes an even split give each wheel the full brakeTorque. A front share of 0.6
    // gives 1.2 times in front and 0.8 times at the rear.
    float b = t_.brakeTorque * in.brake * share * 2;
    WheelHit hit;
    if (t_.ABS && b > 0 && absSpeed > kAidsFromSpeed && w.wheel->GetGroundHit(hit) &&
        hit.forwardSlip < -t_.ABSThreshold) {
      b = 0;
      s_.ABSAct = true;
    }
    // Added after the ABS test, so the handbrake can still lock a wheel that ABS has released.
    if (w.handbraked) b += t_.handbrakeTorque * in.handbrake;
    w.wheel->brakeTorque = b;
  }
  s_.overSteering = s_.underSteering = false;
  if (t_.ESP && s_.speed > kEspFromSpeed && grounded == int(wheels.size())) {
    if (wheelbase_ <= 0) {
      // Measured once: the axles do not move along the car.
      Vec3 fPos{0}, rPos{0};
      int fn = 0, rn = 0;
      for (auto& w : wheels) {
        Vec3 p = body.transform().InverseTransformPoint(w.wheel->transform().position());
        if (w.axle == Axle::Front) {
          fPos += p;
          ++fn;
        } else {
          rPos += p;
          ++rn;
        }
      }
      wheelbase_ = fn && rn ? std::fabs(fPos.z / fn - rPos.z / rn) : 0.f;
    }
    float wheelbase = wheelbase_;
    if (wheelbase > 0.5f) {
      float vF = s_.speed / kKmhPerMs;
      float steerRad = steer_ * lock * kDeg2Rad;
      // What the steering asks for, but no more than the tyres can give.
      float gripYaw = kEspGrip * glm::length(Physics::gravity()) / std::max(vF, 1.f);
      float expected = Clamp(vF * std::tan(steerRad) / wheelbase, -gripYaw, gripYaw);
      float yaw = glm::dot(body.angularVelocity(), up);
      float err = yaw - expected;
      if (std::fabs(err) > t_.ESPThreshold) {
        // Oversteer is turning faster than asked in the same direction, or turning with almost
        // nothing asked. Anything else past the threshold, such as turning against the steering,
        // counts as understeer.
        bool over = std::fabs(yaw) > std::fabs(expected) && (yaw * expected >= 0 || std::fabs(expected) < 0.05f);
        s_.overSteering = over;
        s_.underSteering = !over;
        int turnSide = (over ? yaw : expected) > 0 ? 1 : -1;  // + turning right
        float extra = t_.brakeTorque * t_.ESPStrength * Clamp01(std::fabs(err));
        for (auto& w : wheels) {
          // Oversteer brakes the outer front wheel, which turns the car out of the bend, and
          // understeer the inner rear one, which turns it in. The torque is added here because the
          // brake loop above assigns brakeTorque afresh.
          bool target =
              over ? (w.axle == Axle::Front && w.side == -turnSide) : (w.axle == Axle::Rear && w.side == turnSide);
          if (target) {
            w.wheel->brakeTorque += extra;
            s_.ESPAct = true;
          }
        }
      }
    }
  }

  // Steering helper: the velocity follows the heading a little.
  float yawDeg = std::atan2(fwd.x, fwd.z) * kRad2Deg;
  if (t_.steeringHelper && grounded == int(wheels.size()) && haveYaw_) {
    float dYaw = DeltaAngle(lastYaw_, yawDeg);
    // A jump of 10 degrees or more within one step, as when the car is placed anew, is not
    // followed.
    if (std::fabs(dYaw) < 10) {
      body.SetVelocity(AngleAxis(dYaw * t_.steerHelperLinearVelStrength, up) * v);
      Vec3 w = body.angularVelocity();
      float yawRate = glm::dot(w, up);
      // Yaw damping fades as the wheel is turned and is gone at full lock. With a strength of 0.1,
      // no steering and a step of 0.02 s it removes 1% of the yaw rate.
      float damp = Clamp01(t_.steerHelperAngularVelStrength * (1 - std::fabs(in.steer)) * dt * 5);
      body.SetAngularVelocity(w - up * (yawRate * damp));
    }
  }
  // Kept up to date even while the helper is off, so switching it on compares with the previous
  // step and not with an old heading.
  lastYaw_ = yawDeg;
  haveYaw_ = true;
  ChassisForces(body, wheels, dt);

  // Fuel and heat.
  if (s_.engineRunning) {
    s_.fuelTank = std::max(
        0.f, s_.fuelTank - t_.fuelConsumptionRate * (0.1f + throttle_) * Clamp01(s_.engineRPM / t_.maxEngineRPM) * dt);
  }
  float heatTarget =
      s_.engineRunning ? kHeatRunning + 15 * s_.engineLoad * Clamp01(s_.engineRPM / t_.maxEngineRPM) : kHeatCold;
  s_.engineHeat += (heatTarget - s_.engineHeat) * std::min(1.f, kHeatRate * dt);
}

void Drivetrain::ChassisForces(Rigidbody& body, std::span<DriveWheel> wheels, float dt) {
  if (wheels.empty()) return;

  Quat q = body.rotation();
  Vec3 up = q * Vec3Up, fwd = q * Vec3Forward;
  for (Axle axle : {Axle::Front, Axle::Rear}) {
    WheelCollider *l = nullptr, *r = nullptr;
    for (auto& w : wheels)
      if (w.axle == axle) {
        if (w.side < 0 && !l) l = w.wheel.get();
        if (w.side > 0 && !r) r = w.wheel.get();
      }
    if (!l || !r || !l->isGrounded() || !r->isGrounded()) continue;
    float k = axle == Axle::Front ? t_.antiRollFrontHorizontal : t_.antiRollRearHorizontal;
    float f = (l->compression() - r->compression()) * k;
    // Anti-roll: the more compressed side is pushed up and the other pulled down by the same
    // amount, which resists roll without lifting the car. An axle with a wheel in the air is
    // skipped.
    body.AddForceAtPosition(up * f, l->transform().position(), ForceMode::Force);
    body.AddForceAtPosition(up * -f, r->transform().position(), ForceMode::Force);
  }
  Vec3 v = body.velocity();
  float speed = glm::length(v);
  bool anyGround = false;
  for (auto& w : wheels) anyGround |= w.wheel->isGrounded();
  Vec3 aero = -v * (0.5f * kAirDensity * t_.dragArea * speed);
  if (anyGround) aero -= up * (t_.downForce * speed * speed);
  if (anyGround) {
    float vf = glm::dot(v, fwd);
    float g = glm::length(Physics::gravity());
    // Capped at the force that would stop the car within this step, so rolling resistance cannot
    // push it backwards. At 1200 kg, 0.001 m/s and 0.02 s the cap is 60 N.
    float rr = std::min(t_.rollingResistance * body.mass() * g, body.mass() * std::fabs(vf) / dt);
    aero -= fwd * (vf > 0 ? rr : -rr);
  }
  if (Finite(aero)) body.AddForce(aero, ForceMode::Force);
}

}  // namespace ravik
