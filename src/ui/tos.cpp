/*
 * Each button looks its address up at the press, so links replaced through Links::Set take effect
 * at once.
 */
#include "ui/tos.h"

#include <string>

#include "engine/world.h"
#include "ui/links.h"

namespace lapswap {
namespace {
void Open(World& world, const std::string& url) {
  if (!url.empty()) world.app.OpenUrl(url);
}
}  // namespace

void TOS::OpenTos() { Open(world(), Links::Of(world()).TermsOfService); }
void TOS::OpenPrivacy() { Open(world(), Links::Of(world()).PrivacyPolicy); }

}  // namespace lapswap
