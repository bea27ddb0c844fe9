#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/StartupTrace.h"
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
  dr::Application app(cli.options, {DEEPRIG_SOURCE_CONTENT, DEEPRIG_INSTALLED_CONTENT});
  app.SetPrepareContent(PrepareGameContent);
  int status = app.Run(startScene);
  ShutdownGame();  // saves handed to workers at quit reach their files
  dr::StartupTrace::Mark("workers done");
  dr::StartupTrace::Report();
  return status;
}
