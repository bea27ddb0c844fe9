// Feeds arbitrary text to the test script parser. It either accepts every
// line or names the first bad one, and its message stays short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/script/Script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dr::Log::SetConsoleLevel(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const dr::Script script = dr::Script::Parse(text);
  if (script.error) {
    if (script.error->line < 1) std::abort();
    if (script.error->Text().size() > dr::ScriptError::kMaxText) std::abort();
    return 0;
  }
  int line = 0;
  for (const dr::ScriptCommand& c : script.commands) {
    if (c.line <= line) std::abort();  // one command a line, in order
    line = c.line;
    if (c.kind == dr::ScriptCommand::Kind::Wait && !(c.seconds >= 0)) std::abort();
    if (c.kind == dr::ScriptCommand::Kind::Frames && c.frames < 0) std::abort();
  }
  return 0;
}
