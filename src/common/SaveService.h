#pragma once
/// The game scene's one way of saving: SaveAll(reason) has every part that
/// keeps state in files (the player record, the world's bands and structure
/// file) hand its changes to the save workers. Parts register a saver (at any
/// time, before the service's object exists too, and remove it when they
/// go); the service calls them in registration order.
///
/// What a save costs the main loop is the snapshot only: each saver turns
/// what changed since its last write into text or a copy and hands that to a
/// keyed worker, which writes it atomically. A saver skips what has not
/// changed, unless a write has failed since the last save, when everything
/// is handed again (the failed one may have been any of them).
///
/// Saves happen after every completed transaction (the callers name it), on
/// focus loss, at quit, on the way back to the title, when the rig comes up
/// to the surface, and every `autosaveSeconds` of play (scaled game time: a
/// paused game does not autosave).
#include <functional>
#include <string>
#include <vector>

#include "common/SaveReason.h"
#include "engine/core/Behaviour.h"

class SaveService : public dr::Behaviour {
 public:
  /// What a saver is asked for.
  struct Request {
    SaveReason reason = SaveReason::Autosave;
    bool everything = false;  ///< write even what has not changed
  };
  using Saver = std::function<void(const Request&)>;

  /// The figures of this scene's saves (the dump key `saves`). The cost is
  /// the main thread's processor time; the wall-clock time is longer when the
  /// thread waits for a core (a loaded machine).
  struct Figures {
    int count = 0;
    SaveReason last = SaveReason::Autosave;
    double lastMs = 0;  ///< main-thread processor time of the last save
    double maxMs = 0;
    double totalMs = 0;
    double wallMaxMs = 0;  ///< wall-clock time of the longest save
    double wallTotalMs = 0;
  };

  /// The content file's settings (content/save/save.json).
  struct Settings {
    double autosaveSeconds = 30;  ///< > 0
  };
  /// Reads the settings; throws dr::ContentError naming the file and field.
  static Settings LoadSettings(const std::string& path);

  /// The scene's service, or nullptr (the title, unit tests of one part).
  static SaveService* Current();
  /// Saves through the current service; logged and ignored without one.
  static void Save(SaveReason reason);

  void Configure(const Settings& settings) { settings_ = settings; }
  /// Adds a saver; the returned id removes it again.
  static int Add(std::string name, Saver saver);
  static void Remove(int id);

  void SaveAll(SaveReason reason);
  const Figures& figures() const { return figures_; }
  /// Seconds of play until the next autosave.
  double UntilAutosave() const { return settings_.autosaveSeconds - sinceSave_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  Settings settings_;
  Figures figures_;
  double sinceSave_ = 0;
  unsigned seenFailures_ = 0;
};
