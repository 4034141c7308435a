/*
 * Turns the page's JSON array into a command line, the program's name first and each string after
 * it; unparsable JSON, a non-array or any non-string element gives nothing.
 */
#include "web/module_files.hpp"

#include <nlohmann/json.hpp>

namespace wlm::web {

std::optional<CommandArguments> CommandArguments::parse(const char* program, const char* json) {
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_array()) return std::nullopt;
  CommandArguments arguments;
  arguments.strings_.push_back(program);
  for (const nlohmann::json& argument : parsed) {
    if (!argument.is_string()) return std::nullopt;
    arguments.strings_.push_back(argument.get<std::string>());
  }
  return arguments;
}

}  // namespace wlm::web
