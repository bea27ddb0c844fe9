/*
 * Puts the place and the problem of a content fault into one exception text and keeps the place's
 * parts for callers.
 */
#include "engine/core/ContentError.h"

#include <utility>

namespace dr {

namespace {
// An empty entry is dropped: "a.json", "", "hp", "missing" gives "a.json: hp: missing".
std::string Describe(const std::string& file, const std::string& entry, const std::string& field,
                     const std::string& problem) {
  return file + ": " + (entry.empty() ? "" : entry + ": ") + (field.empty() ? "" : field + ": ") +
         problem;
}
}  // namespace

// The base is initialised first, so Describe reads the strings before they are moved.
ContentError::ContentError(std::string file, std::string entry, std::string field,
                           const std::string& problem)
    : std::runtime_error(Describe(file, entry, field, problem)),
      file_(std::move(file)),
      entry_(std::move(entry)),
      field_(std::move(field)) {}

ContentError::ContentError(std::string file, std::string entry, std::string field,
                           const std::string& message, Worded)
    : std::runtime_error(message),
      file_(std::move(file)),
      entry_(std::move(entry)),
      field_(std::move(field)) {}

}  // namespace dr
