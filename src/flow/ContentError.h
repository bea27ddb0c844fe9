#pragma once
/// Content (catalogues, tuning) that cannot be used. The message names the
/// file, the entry and the field, so a content author can fix it.
#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& entry, const std::string& field,
               const std::string& problem)
      : std::runtime_error(file + ": " + (entry.empty() ? "" : entry + ": ") +
                           (field.empty() ? "" : field + ": ") + problem) {}
};
