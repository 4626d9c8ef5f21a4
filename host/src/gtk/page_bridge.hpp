// The page's two ways to the host in the GTK back end: requests for the
// page's own scheme, answered from the embedded files, and messages that
// page script posts, each answered through a Responder.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "gtk/signals.hpp"
#include "shell.hpp"

namespace varnello {

// Answers every request for `scheme` in `context` through `serve`; the
// scheme is a secure context and may load module scripts.
void serve_scheme_in(WebKitWebContext* context, const std::string& scheme,
                     Shell::SchemeHandler serve);

// Takes the messages page script posts to `channel` in `content` (with
// window.webkit.messageHandlers.<channel>.postMessage) to `handle`, with
// the address of the page that sent them (`sender_address`); each reply
// settles the page's promise. Fails when the channel cannot be set up.
std::optional<Connection> carry_messages(WebKitUserContentManager* content, const char* channel,
                                         std::function<std::string()> sender_address,
                                         Shell::MessageHandler handle);

}  // namespace varnello
