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
  // The build tree's content first (found from the executable), then the installed one.
  const std::string sourceContent =
      (std::filesystem::path(dr::SdlApp::ExecutableDir()) / DEEPRIG_CONTENT_FROM_BINARY)
          .lexically_normal()
          .string();
  dr::Application app(cli.options, {sourceContent, DEEPRIG_INSTALLED_CONTENT});
  app.SetPrepareContent(PrepareGameContent);
  int status = app.Run(startScene);
  ShutdownGame();  // saves handed to workers at quit reach their files
  dr::StartupTrace::Mark("workers done");
  dr::StartupTrace::Report();
  return status;
}
