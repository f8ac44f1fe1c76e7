#pragma once
#include <filesystem>
#include <string>

namespace app {

// A fresh directory of its own under the system's temporary folder, removed with everything
// in it when the object goes. Path() is empty when it could not be made.
//
//   ScratchDir save("blockpath-sheet-save", error);
//   if (save.Path().empty()) fail(error);
class ScratchDir {
  public:
    ScratchDir(const std::string& prefix, std::string& error);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace app
