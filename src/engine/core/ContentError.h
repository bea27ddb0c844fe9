#pragma once
/// Content (catalogues, tuning, sprites, sounds, layers) that cannot be used.
/// The message names the file, the entry and the field, so a content author
/// can fix it: "file: entry: field: problem", with an empty entry or field
/// left out. Every loader of the content/ folder throws this type (or a type
/// derived from it), so the start-up code catches one type and shows one
/// message.
#include <stdexcept>
#include <string>

namespace dr {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string entry, std::string field, const std::string& problem);
  const std::string& file() const { return file_; }
  const std::string& entry() const { return entry_; }  ///< empty for a fault of the whole file
  const std::string& field() const { return field_; }  ///< empty for a fault of the whole entry

 protected:
  struct Worded {};
  /// For loaders whose files word their places their own way (a sound's
  /// name, a line number): `message` is the whole text.
  ContentError(std::string file, std::string entry, std::string field, const std::string& message,
               Worded);

 private:
  std::string file_, entry_, field_;
};

}  // namespace dr
