// What the web view refuses the page and other programs: files dragged onto
// it from another program (they are the host's, and never reach the page),
// and every permission the page could ask for (location, camera,
// notifications, clipboard, ...): no native service beyond those the host
// offers.
#pragma once

#include <webkit2/webkit2.h>

namespace varnello {

void refuse_file_drops(WebKitWebView* view);
void refuse_permissions(WebKitWebView* view);

}  // namespace varnello
