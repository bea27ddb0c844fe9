#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include "engine/app/CrashGuard.h"
#include "engine/app/SessionReplay.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/NumberArg.h"
#include "engine/core/Random.h"
#include "engine/core/ReplayHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/Time.h"
#include "engine/core/WindowControl.h"
#include "engine/io/CacheFile.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"
#include "engine/render/ArtCache.h"
#include "engine/render/ImageScale.h"
#include "engine/render/PixelMap.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/script/FrameStats.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/ScriptVerbs.h"
#include "engine/script/SessionRecorder.h"
#include "engine/script/UiState.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/EventSystem.h"

namespace dr {
namespace {

/// Kept window sizes outside these are not taken back (a broken file).
constexpr Vector2Int kMinWindow{320, 240};
constexpr int kMaxWindow = 16384;

/// Brackets the engine's render phase: the first system to draw and the last.
class RenderPhaseClock : public EngineSystem {
 public:
  RenderPhaseClock(bool first, double& mark) : first_(first), mark_(mark) {}
  void Render() override { mark_ = FrameStats::WallMs(); }
  int Order() const override {
    return first_ ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }

 private:
  bool first_;
  double& mark_;
};

/// Keeps a system in the engine for one scope.
class SystemScope {
 public:
  explicit SystemScope(EngineSystem* s) : s_(s) { Engine::Get().AddSystem(s_); }
  ~SystemScope() { Engine::Get().RemoveSystem(s_); }
  SystemScope(const SystemScope&) = delete;
  SystemScope& operator=(const SystemScope&) = delete;

 private:
  EngineSystem* s_;
};

/// The frame loop of one run, and the script's host.
class Loop : public ScriptHost {
 public:
  Loop(const AppOptions& options, SdlApp& sdl, SessionRecorder* recorder)
      : options_(options),
        sdl_(sdl),
        recorder_(recorder),
        stats_(!options.statsPath.empty()),
        frameTime_(options.frameTime),
        pace_(options.pace.value_or(options.headless ? 0 : AppOptions::kWindowPace)) {}

  int Run(std::optional<Script> script) {
    RenderPhaseClock renderStart(true, renderBegin_), renderEnd(false, renderEnd_);
    if (script && UsesStatsVerb(*script)) window_ = std::make_unique<FrameStats>();
    active_ = this;
    SystemScope a(&renderStart), b(&renderEnd);
    if (script) runner_.emplace(std::move(*script), *this);
    if (runner_ && recorder_) runner_->SetObserver(recorder_);

    int64_t frameLimit = options_.frames.value_or(std::numeric_limits<int64_t>::max());
    uint64_t stepsBefore = Engine::Get().FixedStepCount();
    windowSteps_ = stepsBefore;
    auto last = std::chrono::steady_clock::now();
    while (!quit_) {
      if (stats_.Frames() >= static_cast<uint64_t>(frameLimit)) {
        Quit();
        break;
      }
      const double wallStart = FrameStats::WallMs(), cpuStart = FrameStats::ProcessCpuMs();
      if (Engine::Get().SettingUp()) {
        SetUpFrame(wallStart, cpuStart);
        continue;
      }
      Input::NewFrame();
      HandleEvents(sdl_.PollEvents());
      if (quit_) break;
      // The script's own work (a dump, a screenshot) is the test's, not the
      // game's: it is kept out of the frame's figures.
      double scriptWall = 0, scriptCpu = 0;
      if (runner_) {
        const double wallBefore = FrameStats::WallMs(), cpuBefore = FrameStats::ProcessCpuMs();
        ScriptRunner::Step step = runner_->BeforeFrame();
        scriptWall = FrameStats::WallMs() - wallBefore;
        scriptCpu = FrameStats::ProcessCpuMs() - cpuBefore;
        if (step == ScriptRunner::Step::Failed) {
          std::cerr << runner_->Error()->Text() << "\n";
          DR_LOG_ERROR("{}", runner_->Error()->Text());
          exitCode_ =
              runner_->Error()->difference ? Application::kExitFailure : Application::kExitUsage;
          break;
        }
        if (step == ScriptRunner::Step::Finished) {
          Quit();
          break;
        }
      }
      // A headless run keeps its frame time, paced or not, unless it is paced
      // without one given: then it steps by the clock, as a window does.
      double delta = MeasuredDelta(last);
      const bool fixed = options_.headless && (pace_ == 0 || options_.frameTimeGiven);
      if (fixed || stepGiven_) delta = frameTime_;
      renderBegin_ = renderEnd_ = 0;
      if (recorder_) recorder_->BeforeFrame(delta);
      Engine::Get().Frame(delta);
      if (recorder_) recorder_->AfterFrame();
      const double frameMs = FrameStats::WallMs() - wallStart - scriptWall;
      const double cpuMs = std::max(FrameStats::ProcessCpuMs() - cpuStart - scriptCpu, 0.0);
      stats_.Record(frameMs, renderEnd_ - renderBegin_, cpuMs);
      if (window_) window_->Record(frameMs, renderEnd_ - renderBegin_, cpuMs);
      if (runner_) runner_->AfterFrame(Time::unscaledDeltaTime());
      sdl_.SetTextInput(ui::EventSystem::Get().TextInputWanted());
      if (Engine::Get().QuitRequested()) {
        Engine::Get().ClearQuit();
        Quit();
      }
      if (pace_ > 0) Pace(last, pace_);
    }
    stats_.SetFixedSteps(Engine::Get().FixedStepCount() - stepsBefore);
    active_ = nullptr;
    return exitCode_;
  }

  /// The script's `stats FILE`: the statistics of the frames since the last
  /// `stats` (or the start of the run) go to FILE, and a new window begins.
  static void AddStatsVerb() {
    ScriptVerbs::Add(
        "stats", {"stats FILE", 1, nullptr, [](const ScriptVerbs::Args& args, std::string& error) {
                    if (active_ && active_->WriteWindow(args[0])) return true;
                    error = "cannot write the statistics to " + args[0];
                    return false;
                  }});
  }

  const FrameStats& Stats() const { return stats_; }
  /// The recording's `expect` and `check` lines compared (a replay).
  int Comparisons() const { return runner_ ? runner_->Comparisons() : 0; }

  // --- ScriptHost ---
  bool SaveScreenshot(const std::string& path, std::string& error) override {
    return sdl_.SaveScreenshot(path, error);
  }
  void SendFocus(bool focused) override {
    if (recorder_) recorder_->Focus(focused);
    focused_ = focused;
    Engine::Get().BroadcastFocus(focused);
  }
  void Quit() override {
    if (quit_) return;
    if (recorder_) recorder_->Finish();
    // Every way of quitting is heard once, after the last frame: the game saves then.
    Engine::Get().BroadcastQuit();
    quit_ = true;
  }
  void Resize(Vector2Int size) override { sdl_.ResizeOffscreen(size); }
  void SetFrameTime(double seconds) override {
    frameTime_ = seconds;
    stepGiven_ = true;
  }

 private:
  void HandleEvents(const std::vector<AppEvent>& events) {
    for (const AppEvent& e : events) {
      switch (e.kind) {
        case AppEvent::Kind::Quit:
          Quit();
          return;
        case AppEvent::Kind::FocusLost:
          if (focused_) {
            sdl_.ReleaseInput();
            SendFocus(false);
          }
          break;
        case AppEvent::Kind::FocusGained:
          if (!focused_) SendFocus(true);
          break;
        case AppEvent::Kind::Resized:
          sdl_.Resized(e.size);
          if (recorder_) recorder_->Resized(sdl_.OutputSize());
          break;
        case AppEvent::Kind::ToggleFullscreen:
          ToggleFullscreen();
          break;
      }
    }
  }

  /// F11: the window switches, and the switch is kept for the next start.
  static void ToggleFullscreen() {
    const bool on = !WindowControl::Fullscreen();
    WindowControl::SetFullscreen(on);
    Preferences& prefs = Preferences::Main();
    prefs.SetInt(WindowControl::kFullscreenKey, on ? 1 : 0);
    if (!prefs.Save()) DR_LOG_WARN("cannot save {}", prefs.Path());
  }

  /// While a new scene is set up in parts, a frame only goes on with that
  /// (Engine.h): the script, the recording and the window's events wait for
  /// the scene's first frame, so a replay meets the same frames however many
  /// set-up frames this machine needed; and as nothing is drawn, nothing
  /// waits for the pace either. The frame is counted in the figures.
  void SetUpFrame(double wallStart, double cpuStart) {
    Engine::Get().Frame(0);
    const double frameMs = FrameStats::WallMs() - wallStart;
    const double cpuMs = std::max(FrameStats::ProcessCpuMs() - cpuStart, 0.0);
    stats_.Record(frameMs, 0, cpuMs);
    if (window_) window_->Record(frameMs, 0, cpuMs);
  }

  static double MeasuredDelta(std::chrono::steady_clock::time_point& last) {
    auto now = std::chrono::steady_clock::now();
    double delta = std::chrono::duration<double>(now - last).count();
    last = now;
    return delta;
  }

  /// Without vsync (software rendering) a frame can take almost nothing;
  /// the loop sleeps out the rest of its 1/hz second instead of drawing
  /// frames no one sees at the cost of a core (and a phone's battery).
  static void Pace(std::chrono::steady_clock::time_point last, int hz) {
    auto next = last + std::chrono::microseconds(1'000'000 / hz);
    if (std::chrono::steady_clock::now() < next) std::this_thread::sleep_until(next);
  }

  static bool UsesStatsVerb(const Script& script) {
    for (const ScriptCommand& c : script.commands)
      if (c.kind == ScriptCommand::Kind::Verb && c.name == "stats") return true;
    return false;
  }
  bool WriteWindow(const std::string& path) {
    if (!window_) return false;
    const uint64_t steps = Engine::Get().FixedStepCount();
    window_->SetFixedSteps(steps - windowSteps_);
    const bool ok = FileSystem::WriteTextAtomic(path, window_->ToJson().dump(2) + "\n");
    window_ = std::make_unique<FrameStats>();
    windowSteps_ = steps;
    return ok;
  }

  static inline Loop* active_ = nullptr;
  std::unique_ptr<FrameStats> window_;  ///< frames since the last `stats` command
  uint64_t windowSteps_ = 0;
  const AppOptions& options_;
  SdlApp& sdl_;
  SessionRecorder* recorder_;
  std::optional<ScriptRunner> runner_;
  FrameStats stats_;
  double renderBegin_ = 0, renderEnd_ = 0;
  double frameTime_;
  bool stepGiven_ = false;  ///< a recording's `step` sets the frame time, windowed too
  const int pace_;          ///< frames a second the loop is held to, 0 for none
  bool quit_ = false;
  bool focused_ = true;
  int exitCode_ = Application::kExitOk;
};

std::optional<Script> LoadScript(const std::string& path, std::string& error) {
  // A long recording can hold a great many lines.
  auto text = FileSystem::IsDirectory(path) ? SessionReplay::ReadRecording(path, error)
                                            : FileSystem::ReadText(path, std::size_t{1} << 32);
  if (!text) {
    if (error.empty()) error = "deeprig: cannot read the script " + path;
    return std::nullopt;
  }
  Script script = Script::Parse(*text);
  if (script.error) {
    error = script.error->Text();
    return std::nullopt;
  }
  return script;
}

std::string ResolveDataFolder(const std::string& option) {
  if (!option.empty()) return option;
  std::string pref = SdlApp::PrefPath();
  return pref.empty() ? FileSystem::DataFolder() : pref;
}

/// Sprites and sounds from content/: a broken file stops the start with a
/// message naming it (nothing is half-loaded). The sounds are synthesised on
/// a worker while the art is painted: neither touches the other, and together
/// they are most of a start. A sprite error is reported before a sound error.
/// Both keep what they made in cache files of the data folder, which later
/// starts of the same build read instead of making it again.
bool LoadContent(RenderDevice& device, const std::function<void()>& prepare, std::string& error) {
  const std::string data = FileSystem::DataFolder();
  // Earlier builds kept only the HUD's art, in a file of its own.
  if (FileSystem::IsFile(data + "/hud-art.cache")) FileSystem::DeleteFile(data + "/hud-art.cache");
  std::future<void> sounds;
  const std::string soundFolder = Content::Path("sounds");
  if (FileSystem::IsDirectory(soundFolder) && SoundBank::Main().Names().empty())
    sounds = std::async(std::launch::async, [soundFolder, data] {
      CacheFile cache(data + "/" + Application::kSoundCacheFile, CacheFile::ProgramStamp());
      SoundBank::Main().LoadFolder(soundFolder, &cache);
      cache.Save();  // a failed write is logged; the sounds are there all the same
    });
  try {
    ArtCache art(data + "/" + Application::kArtCacheFile, ArtCache::Stamp(Content::Root()));
    {
      ArtCache::Use use(art);
      if (prepare) prepare();
    }
    art.Save();
    StartupTrace::Mark("game content");
    std::string sprites = Content::Path("sprites");
    if (FileSystem::IsDirectory(sprites)) SpriteAtlas::AddPixelMapFolder(sprites);
    SpriteAtlas::Build(device);
    StartupTrace::Mark("atlas");
    if (sounds.valid()) sounds.get();
    StartupTrace::Mark("sounds");
  } catch (const std::exception& e) {
    error = e.what();
    if (sounds.valid()) sounds.wait();
    return false;
  }
  return true;
}

/// What the recorder of this run writes to: --record's file and the ring in
/// the data folder (the previous run's ring is kept beside it).
std::unique_ptr<SessionRecorder> MakeRecorder(const AppOptions& options,
                                              const std::string& dataFolder) {
  SessionRecorder::Setup setup;
  setup.recordPath = options.recordPath;
  if (options.ring) {
    setup.ringFolder = dataFolder + "/" + Application::kRingFolder;
    CrashGuard::Collect(dataFolder, setup.ringFolder);
    const std::string previous = dataFolder + "/" + Application::kPreviousRingFolder;
    if (FileSystem::IsDirectory(setup.ringFolder)) {
      FileSystem::DeleteDirectory(previous);
      FileSystem::Rename(setup.ringFolder, previous);
    }
  }
  if (setup.recordPath.empty() && setup.ringFolder.empty()) return nullptr;
  auto recorder = std::make_unique<SessionRecorder>(setup);
  if (!setup.ringFolder.empty())
    DR_LOG_INFO("the last minutes of this session are kept in {}", setup.ringFolder);
  return recorder;
}

// Whether the statistics can be written at `path` (tried by opening it to
// append; a file this made is removed again).
bool StatsWritable(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  const bool existed = std::filesystem::exists(path, ec);
  bool ok = false;
  {
    std::ofstream probe(path, std::ios::app);
    ok = probe.good();
  }
  if (ok && !existed) std::filesystem::remove(path, ec);
  return ok;
}

/// The window's last size and place, from the preferences (a windowed run
/// only; --size wins over the kept size).
void TakeKeptWindow(const AppOptions& options, SdlApp::Config& config) {
  const Preferences& prefs = Preferences::Main();
  const int w = prefs.GetInt(WindowControl::kWidthKey, 0),
            h = prefs.GetInt(WindowControl::kHeightKey, 0);
  if (!options.sizeGiven && w >= kMinWindow.x && h >= kMinWindow.y && w <= kMaxWindow &&
      h <= kMaxWindow)
    config.size = {w, h};
  if (prefs.HasKey(WindowControl::kXKey) && prefs.HasKey(WindowControl::kYKey))
    config.position =
        Vector2Int{prefs.GetInt(WindowControl::kXKey), prefs.GetInt(WindowControl::kYKey)};
}

/// Keeps the window's place and size and the fullscreen switch for the next start.
void KeepWindow(const SdlApp& sdl) {
  Preferences& prefs = Preferences::Main();
  Vector2Int position, size;
  if (sdl.WindowPlace(position, size)) {
    prefs.SetInt(WindowControl::kXKey, position.x);
    prefs.SetInt(WindowControl::kYKey, position.y);
    prefs.SetInt(WindowControl::kWidthKey, size.x);
    prefs.SetInt(WindowControl::kHeightKey, size.y);
  }
  prefs.SetInt(WindowControl::kFullscreenKey, WindowControl::Fullscreen() ? 1 : 0);
  if (!prefs.Save()) DR_LOG_WARN("cannot save {}", prefs.Path());
}

/// The game's icon on the window: the pixel map content/icon/deeprig.txt
/// (sprite "icon"), enlarged whole-number times. Without it the window keeps
/// the desktop's default icon.
void ShowIcon(SdlApp& sdl) {
  const std::string path = Content::Path("icon/deeprig.txt");
  if (!FileSystem::IsFile(path)) return;
  try {
    for (const PixelMapSprite& sprite : PixelMap::ParseFile(path))
      if (sprite.name == "icon") sdl.SetIcon(FitNearest(sprite.image, 64));
  } catch (const std::exception& e) {
    DR_LOG_WARN("no window icon: {}", e.what());
  }
}

bool WriteStats(const std::string& path, const FrameStats& stats) {
  return FileSystem::WriteTextAtomic(path, stats.ToJson().dump(2) + "\n");
}

}  // namespace

Application::Application(AppOptions options, std::vector<std::string> contentCandidates)
    : options_(std::move(options)), contentCandidates_(std::move(contentCandidates)) {}

std::string Application::ResolveContentRoot(const std::string& option,
                                            const std::vector<std::string>& candidates,
                                            const std::string& executableDir) {
  if (!option.empty()) return option;
  for (const std::string& c : candidates)
    if (!c.empty() && FileSystem::IsDirectory(c)) return c;
  return (executableDir.empty() ? std::string(".") : executableDir) + "/content";
}

std::unique_ptr<SessionRecorder> Application::StartRecorder(const std::string& dataFolder,
                                                            uint64_t seed) {
  std::unique_ptr<SessionRecorder> recorder = MakeRecorder(options_, dataFolder);
  if (recorder)
    recorder->Begin(SessionReplay::SessionLine(version_, seed, options_.size, options_.headless),
                    SessionRecorder::DataFiles(dataFolder));
  return recorder;
}

int Application::Run(const std::string& startScene) {
  std::string scratch;  // a replay-check's own data folder, removed at the end
  if (!options_.replayCheckPath.empty()) {
    options_.headless = true;
    options_.scriptPath = options_.replayCheckPath;
    options_.ring = false;
    if (options_.dataDir.empty()) options_.dataDir = scratch = SessionReplay::ScratchFolder();
  }
  const int code = RunIn(startScene);
  if (!scratch.empty()) FileSystem::DeleteDirectory(scratch);
  return code;
}

int Application::RunIn(const std::string& startScene) {
#ifdef SIGXFSZ
  // A file-size limit must not kill the game at its next save: the write
  // fails instead (EFBIG) and is told and retried like any failed write.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  std::string dataFolder = ResolveDataFolder(options_.dataDir);
  FileSystem::SetDataFolder(dataFolder);
  if (!FileSystem::CreateDirectories(dataFolder)) {
    std::cerr << "deeprig: cannot create the data folder " << dataFolder << "\n";
    // A folder named on the command line is a bad option; the per-user one
    // failing is the machine's fault.
    return options_.dataDir.empty() ? kExitFailure : kExitUsage;
  }
  if (!options_.statsPath.empty() && !StatsWritable(options_.statsPath)) {
    // Said before the run, not after it: the figures would be lost.
    std::cerr << "deeprig: cannot write the statistics to " << options_.statsPath << "\n";
    return kExitUsage;
  }
  FileSystem::OpenLogFile();
  CrashGuard::Install(dataFolder);
  StartupTrace::Mark("data folder");

  std::string content =
      ResolveContentRoot(options_.contentDir, contentCandidates_, SdlApp::ExecutableDir());
  if (!FileSystem::IsDirectory(content)) DR_LOG_WARN("no content folder at '{}'", content);
  Content::SetRoot(content);

  std::optional<Script> script;
  Loop::AddStatsVerb();
  UiState::AddSlideVerb();
  if (!options_.scriptPath.empty()) {
    std::string error;
    script = LoadScript(options_.scriptPath, error);
    if (!script) {
      std::cerr << error << "\n";
      return kExitUsage;
    }
    if (SessionReplay::IsRecording(*script)) {
      if (!SessionReplay::ApplySession(*script, options_, error) ||
          !SessionReplay::WriteFiles(*script, dataFolder, error)) {
        std::cerr << error << "\n";
        return kExitUsage;
      }
      SessionReplay::Schedule(*script);
    }
  }
  // A run given no seed takes one from the system, so its recording can name it.
  const uint64_t seed = options_.seed.value_or(Random::FreshSeed());
  Random::Seed(seed);
  std::string scene = options_.sceneName.empty() ? startScene : options_.sceneName;
  if (!scene.empty() && !SceneManager::Exists(scene)) {
    std::cerr << "deeprig: unknown scene '" << scene << "'\n";
    return kExitUsage;
  }

  int code = kExitOk;
  {
    SdlApp::Config config{options_.headless, options_.size, options_.fontPath,
                          options_.renderThreads};
    if (!options_.headless) TakeKeptWindow(options_, config);
    SdlApp sdl(config);
    if (!sdl.Ok()) {
      std::cerr << "deeprig: " << sdl.Error() << "\n";
      return sdl.OptionError() ? kExitUsage : kExitFailure;
    }
    WindowControl::Reset();
    if (!options_.headless) {
      WindowControl::SetHandler([&sdl](bool on) { sdl.SetFullscreen(on); });
      WindowControl::SetFullscreen(Preferences::Main().GetInt(WindowControl::kFullscreenKey, 0) ==
                                   1);
    }
    StartupTrace::Mark("platform");
    DR_LOG_INFO("data folder '{}', content '{}'", dataFolder, content);
    std::string error;
    if (!options_.contentDir.empty() && FileSystem::IsEmptyDirectory(options_.contentDir)) {
      std::cerr << "deeprig: --content " << NumberArg::Quote(options_.contentDir)
                << " is an empty folder, not the game's content\n";
      return kExitUsage;
    }
    if (!LoadContent(*sdl.Device(), prepareContent_, error)) {
      std::cerr << "deeprig: bad content: " << error << "\n";
      return kExitFailure;
    }
    if (!options_.headless) ShowIcon(sdl);
    UiState::Reset();
    std::unique_ptr<SessionRecorder> recorder = StartRecorder(dataFolder, seed);
    if (!scene.empty()) {
      // Zero-length frames build the scene (all its parts), so the first
      // counted frame (and the script's first command) already sees it.
      SceneManager::LoadScene(scene);
      Engine::Get().Frame(0);
      while (Engine::Get().SettingUp()) Engine::Get().Frame(0);
      if (recorder) recorder->AfterFrame();
    }
    StartupTrace::Mark("scene");
    Loop loop(options_, sdl, recorder.get());
    code = loop.Run(std::move(script));
    if (!options_.replayCheckPath.empty() && code == kExitOk)
      std::cout << "replay-check: the same state at all " << loop.Comparisons()
                << " points compared, " << Time::frameCount() << " frames\n";
    if (recorder && recorder->Frames() > 0)
      DR_LOG_INFO(
          "the session recorder: {:.4f} ms of the main thread per frame over {} frames, "
          "{} bytes for {:.1f} s of play",
          recorder->MainThreadMs() / static_cast<double>(recorder->Frames()), recorder->Frames(),
          recorder->Bytes(), recorder->Seconds());
    recorder.reset();
    ReplayHooks::ClearSchedule();
    StartupTrace::Mark("frames");
    if (!options_.statsPath.empty() && !WriteStats(options_.statsPath, loop.Stats())) {
      std::cerr << "deeprig: cannot write the statistics to " << options_.statsPath << "\n";
      if (code == kExitOk) code = kExitFailure;
    }
    if (!options_.headless) KeepWindow(sdl);
    // Objects release their textures and sounds while the device still exists.
    Engine::Get().Reset();
    UiState::Reset();
    StartupTrace::Mark("scene torn down");
  }
  WindowControl::Reset();
  StartupTrace::Mark("platform closed");
  return code;
}

}  // namespace dr
