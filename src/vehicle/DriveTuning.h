#pragma once
/// The numbers the rig drives, flies, burns fuel, drills and shakes by: the
/// part of the vehicle's tuning (content/vehicle/tuning.json) that
/// PlayerController reads while it plays. VehicleTuning::Drive() fills it
/// from the content; a rig made by hand (tests) keeps these defaults, which
/// give no lift and no knock-back until it is tuned.
struct DriveTuning {
  float speed = 5;      ///< driving force per unit of input, before the components' run speed
  float jumpForce = 0;  ///< lift per flight level, before the fixed 50 (InFly)
  float upNum = 0;      ///< upward knock-back when a monster touches the rig
  float rightNum = 0;   ///< backward knock-back when a monster touches the rig
  double decOli = 0.5;  ///< fuel burnt per second of driving, before the components' own
  float headAtkSpeed = 0.01f;  ///< seconds between two drill hits
  float shake = 0.3f;          ///< camera-shake amplitude of Impulse()
};
