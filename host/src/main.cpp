// varnello: one window with the page that keeps the shop's accounts. The
// program takes no arguments and reads no settings of its own; it returns
// when the window is closed.
#include <string>

#include "app.hpp"
#include "embedded_files.hpp"
#include "serving.hpp"
#include "window_icon.hpp"

namespace {

int fail(const std::string& cause) {
  varnello::tell_start_failure("varnello could not start: " + cause + ".");
  return 1;
}

}  // namespace

int main() {
  using namespace varnello;
  reuse_freed_buffers();
  auto start = make_platform_shell(config::program_name, config::package.name);
  if (!start.shell) return fail(start.error);
  // A second start shows the window already open.
  switch (start.shell->claim_profile(config::identifier)) {
    case ProfileClaim::claimed: break;
    case ProfileClaim::shown_elsewhere: return 0;
    case ProfileClaim::busy_elsewhere:
      return fail("another run of it uses its data folder and does not answer");
  }
  Application application(*start.shell, page_files(), build_page_origin(), new_message_token());
  if (auto error = application.start(window_icon())) return fail(*error);
  return start.shell->run();
}
