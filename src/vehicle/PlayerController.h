#pragma once
/// The mining vehicle: one object with a 2D rigid body, five component mount
/// points, the drill and the player record (`data`).
///
/// Every fixed step runs, in this order, Movement() (input, driving force,
/// lift, drill direction), CreateRay() (the drill), UpdateOli() (fuel) and
/// CarGroundLock() (world bounds). Every frame reads the W key's edges
/// (Update) and, at the end of the frame, remembers the last non-zero
/// velocity and probes the ground (LateUpdate), where a hard landing costs
/// life.
///
/// Life cycle: at creation the vehicle takes its place in the scene context, starts
/// reading the record on a worker and keeps a new record meanwhile; the main
/// loop applies the loaded record (Init(true)) in the frame after the read.
/// The record is saved on a worker whenever the app loses focus (which the
/// platform also reports before quitting), as the text serialised on the main
/// loop at that moment, and then as its backup (PlayerRecordFile). A record
/// file that exists but cannot be read is kept aside as a ".bad" copy, the
/// game goes on with the backup (or a new record) and a tip says so; an
/// unreadable save is never overwritten. A save that fails is told in a tip.
///
/// Every source of damage goes through SetLife; life 0 blows the vehicle up
/// (GameOver) and GameReset brings it back to the surface.
#include <optional>
#include <string>

#include "data/PlayerData.h"
#include "data/PlayerRecordFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Material.h"
#include "vehicle/DriveTuning.h"

namespace dr {
class Animator;
class CameraShake;
class GameObject;
class ParticleEmitter;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
namespace ui {
class Joystick;
}
}  // namespace dr

class PlayerController : public dr::Behaviour {
 public:
  // --- fields, in declaration order (scene-set ones are filled by VehicleFactory) ---
  /// The vehicle's body material; its colour (alpha blinks) tints every
  /// renderer under the five mount points. Points at the vehicle's own
  /// material unless the scene gives another.
  dr::Material* carMaterial = nullptr;
  dr::Template getOrePrb;                  ///< floating label (GetOre)
  const dr::Sprite* hartSprite = nullptr;  ///< heart icon on life-change labels
  PlayerData data;
  DriveTuning tuning;  ///< filled from the content by VehicleFactory
  dr::Rigidbody2D* rBody = nullptr;
  dr::GameObject* Fly = nullptr;
  dr::GameObject* Tail = nullptr;
  dr::GameObject* Body = nullptr;
  dr::GameObject* Head = nullptr;
  dr::GameObject* Foot = nullptr;
  dr::ParticleEmitter* particle = nullptr;  ///< drilling dust
  dr::SpriteRenderer* Dig = nullptr;        ///< flash on each tile hit
  dr::Animator* gameOverAnimator = nullptr;
  dr::SpriteRenderer* gameOverSpriteRenderer = nullptr;
  dr::Ref<dr::GameObject> gameOverPlane;  ///< the game-over panel (a HUD object)
  bool IsFly = false;
  bool IsWork = false;
  dr::Vector2 workDir{1, 0};
  dr::Ref<dr::ui::Joystick> joystick;
  dr::Vector2 lastVelocity;
  bool CanWudi = false;
  bool CanMove = true;
  dr::Ref<dr::CameraShake> MyInpulse;
  float lastDecOliTime = 0;
  float headAtkTime = 0;
  bool isGroud = false;
  std::string dataPath = PlayerData::kRecordName;

  PlayerController();
  ~PlayerController() override;

  // --- motion, flight and fuel (PlayerController.cpp) ---
  void Movement();
  void UpdateOli();
  void CarGroundLock();
  void InFly();
  void OutFly();
  /// Probes the ground; a change from air to ground is a landing (Diaoluo).
  bool IsGroud();
  /// Whether the last probe (IsGroud, run every frame) found ground under the
  /// rig. Only reads: it casts no ray and lands no one.
  bool OnGround() const { return isGroud; }
  void Diaoluo();
  /// A ray from the body's position plus `offset` along `rayDiraction` (not
  /// normalised here) for `length` units against `layerMask`.
  dr::RaycastHit2D Raycast(dr::Vector2 offset, dr::Vector2 rayDiraction, float length,
                           int layerMask) const;
  int GetIntX() const;
  /// The vehicle's row: its height rounded up; the game's depth measure.
  int GetIntY() const;
  /// While drilling, moves the body to the nearest column centre.
  void PositionMust();
  /// Flying with no sideways input, pressed under the rim of an opening just
  /// above (a shaft a little to one side): slides the body toward the centre
  /// of its column, at most kShaftSlip a step, so it rises into the shaft. A
  /// body 0.9 wide goes up a shaft 1 wide only within 0.05 of its centre,
  /// closer than a player lines it up by hand.
  void SlipIntoShaft(int sideways);
  /// On ground with no sideways input, a drift slower than kCreep stops: the
  /// body has no friction, so drag alone would let it creep unseen for half
  /// a minute, burning fuel all the while (the tank burns while it moves).
  void StopCreeping(int sideways);
  static constexpr float kCreep = 0.05f;
  static constexpr float kShaftSlip = 0.05f;
  void Impulse();

  // --- digging (PlayerControllerDrill.cpp) ---
  /// Starts drilling; only alive and on the ground.
  void WorkOre();
  void StopWorkOre();
  void CreateRay();
  /// The flash routine of one tile hit.
  dr::Routine NextFrame();

  // --- life cycle (PlayerControllerLife.cpp) ---
  void LoadData();
  /// Hands the record to the save worker; unless `everything`, only when it
  /// differs from the text last handed (a save of an unchanged record writes
  /// nothing).
  void SaveData(bool everything = true);
  /// Asks for a save when the rig comes up from below the surface.
  void SaveOnSurfacing();
  /// Applies the record: prepares it, sets up the doors, moves the vehicle
  /// to the saved position (with setSpace) and mounts the equipped visuals.
  void Init(bool setSpace);
  void SetPlayerBody();
  void SetLife(float num);
  void GameOver();
  void PlayBoom();
  /// The end of the explosion: rewinds it, hides it, shows the panel if dead.
  void GameOverSet();
  /// Back to the surface after a game over; LookAd is the reward revival.
  /// A fallen base is rebuilt either way; the plain reset pays BaseRebuildCost().
  void GameReset(bool LookAd);
  /// The energy a plain reset takes to rebuild the base now: 20 per point of
  /// its full life (truncated) once its life is 0 or below, else 0.
  int BaseRebuildCost() const;
  static constexpr int kRebuildEnergyPerLife = 20;
  dr::Routine ShanShuo();

  // --- where the rig may be (PlayerControllerPlace.cpp) ---
  /// Puts the rig at `p`, at rest: every placement (the record applied, a
  /// door trip, the return to the surface) goes through here. A position
  /// beside the columns or above the ceiling is clamped into the world; one
  /// that is not a number or deeper than kDeepest is refused for the start
  /// position. The cells the body covers there are opened as if drilled
  /// (MapManger::OpenAsDrilled), so the rig never starts inside rock.
  void PlaceAt(dr::Vector3 p);
  /// Where PlaceAt puts a rig asked to go to `p`.
  static dr::Vector3 PlaceablePosition(dr::Vector3 p);
  /// Every fixed step, after the bounds clamp: a rig whose centre is inside
  /// solid ground by the world's records (a band drawn around it, a hazard
  /// cell closing on it) is pushed into the nearest open cell, or, with rock
  /// all around, its cell is opened.
  void KeepOutOfRock();
  /// Holds the rig where it is while the row under it (or the one below)
  /// is not drawn yet: it never falls into rows that hold nothing.
  void HoldAboveUndrawnRows();
  /// Whether the body's centre is inside solid ground by the world's records
  /// (false without a world or where the records are not in memory).
  bool InRock() const;
  /// The body's box in world units.
  dr::Rect BodyBounds() const;
  static constexpr float kCeiling = 19.49f;
  /// Far deeper than any dig reaches, and where a float still places the rig
  /// to well under a pixel.
  static constexpr float kDeepest = -100000;

  /// The record has been applied (loaded or new) in this scene; until then
  /// nothing is saved, so a focus loss during the load cannot overwrite the
  /// player's file with a new record.
  bool RecordApplied() const { return recordApplied_; }
  /// Saving is refused for this scene: the unreadable file could not be kept
  /// aside, and writing would destroy it.
  bool SaveBlocked() const { return saveBlocked_; }
  /// The record as its save file would hold it if saved now.
  std::string RecordText() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnTriggerStay2D(dr::Collider2D* other) override;
  void OnDestroy() override;

  /// Tips when the record file exists but cannot be read: kept aside as a
  /// ".bad" copy, or (when even that failed) left alone and not saved over.
  static constexpr const char* kUnreadableTip = "存档无法读取，已另存为备份，本次从新存档开始";
  static constexpr const char* kUnsavableTip = "存档无法读取，本次游戏将不会保存";
  /// The record could not be read, and its backup (the last good save) was.
  static constexpr const char* kRestoredTip = "存档无法读取，已从上次保存的备份继续";
  /// A save (the record or a band of the world) could not be written; the
  /// next save writes again.
  static constexpr const char* kSaveFailedTip = "游戏未能保存，下次保存时将再试";
  /// Where the flash and the dust sit: the drill's tip, facing right.
  static constexpr float kDrillTip = 0.62f;

 private:
  /// Main loop: the worker's read result (or failure) arrives.
  void ApplyLoaded(const PlayerRecordLoad& loaded);
  void MountVisuals();
  /// Copies carMaterial's colour onto the renderers of the mount points.
  void TintVisuals();
  /// Puts the flash and the dust at the tip of the drill for workDir.
  void PlaceDrillFx();
  dr::GameObject* MountOf(int slot) const;

  dr::Material ownMaterial_;
  dr::RoutineHandle shanShuo_;
  bool recordApplied_ = false;
  bool saveBlocked_ = false;
  uint64_t loadTicket_ = 0;
  unsigned seenSaveFailures_ = 0;  ///< JsonUtil::FailedSaves() as last told
  int saverId_ = 0;                ///< this record's saver in SaveService
  std::string savedText_;          ///< the record text last handed to a write
  bool underground_ = false;       ///< below the surface at the last step
  bool holding_ = false;           ///< held above rows not drawn yet
  float heldY_ = 0;                ///< the height it is held at
};
