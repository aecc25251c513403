/*
 * Reads the game's addresses from JSON and keeps one set of them beside each world. Of loads the
 * set on first use, Load reads the file and passes its text to Parse, and Parse returns either a
 * full set or an error. Set fills the same slot, so a call made before the first Of spares the
 * file from being read.
 */
#include "ui/links.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/app.h"
#include "engine/assets.h"
#include "engine/file_util.h"
#include "engine/log.h"
#include "engine/world.h"

namespace lapswap {
namespace {
constexpr size_t kMaxFileBytes = 64 * 1024;

struct Field {
  const char* key;
  std::string Links::*member;
};
constexpr Field kFields[] = {
    {"MoreGames", &Links::MoreGames},         {"RateGame", &Links::RateGame},
    {"Facebook", &Links::Facebook},           {"Twitter", &Links::Twitter},
    {"MusicProvider", &Links::MusicProvider}, {"MusicLoop", &Links::MusicLoop},
    {"MusicLicence", &Links::MusicLicence},   {"TermsOfService", &Links::TermsOfService},
    {"PrivacyPolicy", &Links::PrivacyPolicy},
};

/// The game's links beside its world: none until first asked for or set.
struct KeptLinks {
  std::optional<Links> links;
};

}  // namespace

Result<Links> Links::Parse(const std::string& text) {
  Links links;
  std::string problems;
  auto problem = [&](const std::string& line) {
    if (!problems.empty()) problems += '\n';
    problems += line;
  };
  // With exceptions turned off, bad text comes back as a discarded value, caught below together
  // with valid JSON of another kind, such as an array.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return Error{"not a JSON object"};
  for (const Field& f : kFields) {
    auto it = doc.find(f.key);
    if (it == doc.end()) {
      problem(std::string("\"") + f.key + "\" is missing");
      continue;
    }
    if (!it->is_string()) {
      problem(std::string("\"") + f.key + "\" is not a string");
      continue;
    }
    std::string value = it->get<std::string>();
    // An empty string passes, so an address can be left blank, while a missing key fails the file.
    if (!value.empty() && !App::IsOpenableUrl(value)) {
      problem(std::string("\"") + f.key + "\" is not an http, https or market address");
      continue;
    }
    links.*f.member = std::move(value);
  }
  // A file with any fault opens nothing rather than a half-checked set.
  if (!problems.empty()) return Error{problems};
  return links;
}

Links Links::Load(const std::string& path) {
  Result<std::string> text = ReadWholeFile(path, kMaxFileBytes);
  if (!text) {
    Log("links: cannot read " + path + "; no link will open");
    return {};
  }
  Result<Links> links = Parse(*text);
  if (links) return *std::move(links);
  const std::string& problems = links.ErrorMessage();
  size_t start = 0;
  // For a message of 3 characters with the break in the middle, start goes 0, 2, 4, and 4 > 3 ends
  // the loop.
  while (start <= problems.size()) {
    size_t end = problems.find('\n', start);
    if (end == std::string::npos) end = problems.size();
    Log("links: " + path + ": " + problems.substr(start, end - start));
    start = end + 1;
  }
  return {};
}

const Links& Links::Of(World& world) {
  std::optional<Links>& kept = world.companions.Get<KeptLinks>().links;
  // A failed load is kept too, as a set of empty addresses, so the file is not tried again on each
  // call.
  if (!kept) kept = Load(AssetPath("links.json"));
  return *kept;
}

void Links::Set(World& world, Links links) { world.companions.Get<KeptLinks>().links = std::move(links); }

}  // namespace lapswap
