#pragma once
/// The vehicle's scene values (content/vehicle/tuning.json): the force
/// values, the body's mass, drag and gravity, and its colliders.
///
/// With the starting components the vehicle drives at about 4 tiles a second
/// (a driving force of 24 against mass 8 and drag 0.75), lifts off with the
/// starting flight unit (lift 170 against a weight of 157), lands hard after
/// a free fall of about 9 tiles (the vertical force that equals the vertical
/// speed works against the drag), and is 0.9 wide so it drops into a shaft
/// of one column.
#include <string>
#include <string_view>

#include "engine/io/JsonRecord.h"
#include "vehicle/DriveTuning.h"

struct VehicleTuning {
  float speed = 5;
  float jumpForce = 120;
  float upNum = 2000;
  float rightNum = 1200;
  double decOli = 0.5;
  float headAtkSpeed = 0.01f;
  float mass = 8;
  float linearDrag = 0.75f;
  float gravityScale = 2;
  float bodyWidth = 0.9f;   ///< outer width, rounded corners included
  float bodyHeight = 0.8f;  ///< outer height, rounded corners included
  float bodyOffsetY = -0.05f;
  float cornerRadius = 0.06f;
  float friction = 0;  ///< the wheels roll: the ground does not brake the drive
  float pickupRadius = 0.75f;
  float shake = 0.3f;  ///< camera-shake amplitude of Impulse()

  static constexpr auto Fields() {
    using T = VehicleTuning;
    return dr::FieldList(
        dr::Field("speed", &T::speed), dr::Field("jumpForce", &T::jumpForce),
        dr::Field("upNum", &T::upNum), dr::Field("rightNum", &T::rightNum),
        dr::Field("decOli", &T::decOli), dr::Field("headAtkSpeed", &T::headAtkSpeed),
        dr::Field("mass", &T::mass), dr::Field("linearDrag", &T::linearDrag),
        dr::Field("gravityScale", &T::gravityScale), dr::Field("bodyWidth", &T::bodyWidth),
        dr::Field("bodyHeight", &T::bodyHeight), dr::Field("bodyOffsetY", &T::bodyOffsetY),
        dr::Field("cornerRadius", &T::cornerRadius), dr::Field("friction", &T::friction),
        dr::Field("pickupRadius", &T::pickupRadius), dr::Field("shake", &T::shake));
  }

  /// Reads and checks the file. Throws dr::ContentError naming the file and the
  /// field: unreadable text, an unknown key, a wrong type, or a value that
  /// breaks the vehicle (see Check).
  static VehicleTuning Load(const std::string& path);
  /// The numbers PlayerController plays by, from these values.
  DriveTuning Drive() const {
    return DriveTuning{speed, jumpForce, upNum, rightNum, decOli, headAtkSpeed, shake};
  }
  /// The same from text; `source` names it in messages.
  static VehicleTuning Parse(std::string_view text, const std::string& source);
  /// Throws dr::ContentError for values the vehicle cannot work with: a mass,
  /// gravity or body size that is not positive, negative drag or friction,
  /// a body too wide for a one-column shaft, a bottom the ground probes
  /// (0.36 to 0.56 below the centre) cannot see, or corners rounder than
  /// the body.
  void Check(const std::string& source) const;
};
