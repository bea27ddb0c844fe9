#include <filesystem>
#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/StartupTrace.h"
#include "engine/sdl/SdlApp.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
  dr::StartupTrace::Mark("main");
  dr::CommandLineResult cli = dr::CommandLine::Parse(argc, argv, DEEPRIG_VERSION);
  if (cli.exitCode) {
    std::cout << cli.out;
    std::cerr << cli.err;
    return *cli.exitCode;
  }
  std::string startScene = RegisterGameScenes();
  dr::StartupTrace::Mark("scenes registered");
  // An installed game's content beside its own folder first (an unpacked
  // package finds its own), then the source tree's (a build), then the
  // installed one by its full path.
  const std::filesystem::path exeDir(dr::SdlApp::ExecutableDir());
  auto fromExe = [&exeDir](const char* relative) {
    return (exeDir / relative).lexically_normal().string();
  };
  dr::Application app(cli.options,
                      {fromExe(DEEPRIG_INSTALLED_CONTENT_FROM_BINARY),
                       fromExe(DEEPRIG_CONTENT_FROM_BINARY), DEEPRIG_INSTALLED_CONTENT});
  app.SetPrepareContent(PrepareGameContent);
  app.SetVersion(DEEPRIG_VERSION);
  int status = app.Run(startScene);
  ShutdownGame();  // saves handed to workers at quit reach their files
  dr::StartupTrace::Mark("workers done");
  dr::StartupTrace::Report();
  return status;
}
