/*
 * Makes a uniquely named directory on construction and deletes it on destruction, so the object
 * must outlive all use of its paths.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace dr::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "deeprig-io-XXXXXX").string();
    // mkdtemp fills in the six X in place, so it needs a writable buffer.
    const char* made = mkdtemp(pattern.data());
    path_ = made ? made : "/nonexistent-deeprig-temp";
  }
  ~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace dr::test
