#pragma once
/// What the objects of one scene use of each other, in one place: the rig,
/// the world and its catalogues, the HUD, the base, the task panel, the game
/// services, the save service and the base's screens. The running scene keeps it
/// (dr::Scene::Context), so a new scene starts with an empty one and a test's
/// scene has its own. Each service is put here by the object that holds it,
/// when it wakes; a slot empties by itself when that object goes (a Ref).
///
/// Read it through the scene of the asking object (Of), or, in code that
/// runs for the whole game (a script verb, a dump key, a screen's static
/// helper), through the active scene (Active). A slot's type is only named
/// here: a layer uses a slot only when it may include the slot's header
/// (tools/layers.txt), so the rig never reaches the HUD through it.
///
/// Where a missing service means the scene was put together wrongly, ask
/// with Need: it logs the slot's name and aborts. Where the service may be
/// absent (a title scene without a rig, an object outliving its scene's
/// services), test the Ref as before.
#include "engine/core/Object.h"

class AdsManager;
class AllCarComp;
class AllSp;
class AudioManager;
class FunBtn;
class GameManager;
class HartBuild;
class HomeGauge;
class MapManger;
class OliBag;
class OreData;
class PlayerController;
class SaveService;
class TaskManeger;
class UIManager;
class WeapanManager;

namespace dr {
class Component;
class Scene;
}  // namespace dr

class SceneContext {
 public:
  // --- world and data (world/, data/) ---
  dr::Ref<MapManger> world;        ///< the streamed tile world
  dr::Ref<OreData> ores;           ///< the ore catalogue and its pickups
  dr::Ref<AllCarComp> components;  ///< the component catalogue
  // --- the rig (vehicle/) ---
  dr::Ref<PlayerController> vehicle;  ///< the rig and its record
  // --- the HUD and the base (hud/, monsters/) ---
  dr::Ref<UIManager> hud;        ///< tips, dialogs, the fade, the labels
  dr::Ref<HomeGauge> homeGauge;  ///< the way-home fuel gauge on the HUD
  dr::Ref<HartBuild> base;       ///< the base's core
  // --- the task panel, the game services, saving and sound (tasks/, flow/, common/) ---
  dr::Ref<TaskManeger> tasks;
  dr::Ref<GameManager> game;    ///< doors, rewards, game over and reset
  dr::Ref<SaveService> save;    ///< SaveAll(reason): every part's files
  dr::Ref<AudioManager> audio;  ///< the scene's music and sounds
  dr::Ref<AdsManager> rewards;  ///< the rewarded-video service
  // --- the base's screens (economy/) ---
  dr::Ref<WeapanManager> equipment;  ///< the equipment screen
  dr::Ref<OliBag> cargo;             ///< the cargo bag and the sale counter
  dr::Ref<AllSp> items;              ///< the special-item catalogue
  dr::Ref<FunBtn> functionButton;    ///< the drill / place control

  /// The context of the scene `component`'s object lies in.
  static SceneContext& Of(const dr::Component& component);
  static SceneContext& Of(dr::Scene& scene);
  /// The context of the active scene.
  static SceneContext& Active();

  /// The service in `slot`; a missing one is a fault of the scene's
  /// assembly: logs `what` and aborts.
  template <class T>
  static T& Need(const dr::Ref<T>& slot, const char* what) {
    if (T* service = slot.Get()) return *service;
    Missing(what);
  }

 private:
  [[noreturn]] static void Missing(const char* what);
};
