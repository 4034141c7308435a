// What the module's entries share: the files of the module's in-memory file
// system that one call reads and writes, and a command line handed over by
// the page as a JSON array of strings.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace wlm::web {

// One file opened for the length of a call: read, or written anew.
class ModuleFile {
 public:
  enum class Use { Read, Write };
  ModuleFile(const char* path, Use use)
      : fd_(use == Use::Read ? ::open(path, O_RDONLY) : ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644)) {}
  ~ModuleFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ModuleFile(const ModuleFile&) = delete;
  ModuleFile& operator=(const ModuleFile&) = delete;

  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// What an entry returns when it could not start the run: a file could not be
// opened, or the command line is no JSON array of strings. (A run's own exit
// statuses are 0 to 2.)
inline constexpr int kNoStreams = -2;
inline constexpr int kNoCommandLine = -3;

// A program's arguments as main gets them, the program's name first.
class CommandArguments {
 public:
  // Nothing when `json` is no array of strings.
  static std::optional<CommandArguments> parse(const char* program, const char* json);

  int argc() const { return static_cast<int>(strings_.size()); }
  // Good until the arguments are moved or gone.
  char** argv() {
    pointers_.clear();
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
    return pointers_.data();
  }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

}  // namespace wlm::web
